#pragma once

#include <QGroupBox>
#include <QMainWindow>
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "bandplan/scales.hpp"
#include "console/scroll_content.hpp"
#include "console/seams.hpp"
#include "console/style.hpp"
#include "console/text_var.hpp"
#include "link/radio_link.hpp"

inline constexpr auto DEFAULT_PORT = "COM3";

// The console: owns the window's content, the link to the radio and the mirror of its state.
class RigMonitorApp : public QObject {
public:
    static constexpr int TICK_MS = 100;

    explicit RigMonitorApp(QMainWindow* root, Seams seams = {});
    ~RigMonitorApp() override;

    void restart_worker(const std::string& port);
    void pump_queue();
    void on_close();

    // Command builders: each puts one complete frame on cmd_q. A negative frequency throws
    // std::invalid_argument before anything is queued; run_handler stops the handler there.
    void queue_set_frequency_hz(std::int64_t hz);
    void queue_set_mode(const std::string& mode_name, const std::string& filter_name);
    void queue_set_level_14(std::uint8_t subcmd, int v_0_255);
    void queue_set_split(bool on);
    void queue_set_unselected_frequency_hz(std::int64_t hz);
    void queue_set_xfc(bool on);
    void queue_set_tx(bool on);
    void queue_power_off();

    // Runs an operator action; a refused frequency ends it quietly, and no exception reaches Qt.
    template <typename Handler>
    void run_handler(Handler&& handler) noexcept;

    QMainWindow* root;
    Seams seams;
    RadioLink link;
    RigState cur;
    TextVar var_status{STATUS_STARTING};
    TextVar var_update{std::string(UNKNOWN_TEXT)};
    std::string var_com_port = DEFAULT_PORT;
    ScrollContent content;

    // Panels, in build order.
    QGroupBox* live_panel;
    QGroupBox* vfo_control_panel;
    QGroupBox* target_panel;
    QGroupBox* levels_panel;
    QGroupBox* tx_meters_panel;
    QGroupBox* quick_panel;
    QGroupBox* tx_timeout_panel;
    QGroupBox* memories_panel;
    QGroupBox* split_panel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_panels();
    void build_status_bar();
    bool drain_state_queue();
    void refresh_panels();
    void queue(Bytes frame);

    WheelScroller* wheel_;
};

void report_handler_failure(const std::exception& error) noexcept;

template <typename Handler>
void RigMonitorApp::run_handler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::invalid_argument&) {
        // A negative frequency: the action stops without a frame, a row or a box.
    } catch (const std::exception& error) {
        report_handler_failure(error);
    }
}
