// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bandplan/scales.hpp"
#include "civ/radio_memory.hpp"
#include "console/panels/com_port_picker.hpp"
#include "console/panels/cw_keyer_panel.hpp"
#include "console/panels/defaults.hpp"
#include "console/panels/levels_panel.hpp"
#include "console/panels/live_panel.hpp"
#include "console/panels/memories_panel.hpp"
#include "console/panels/receiver_panel.hpp"
#include "console/panels/share_panel.hpp"
#include "console/panels/transmit_control.hpp"
#include "console/panels/tuning_panel.hpp"
#include "console/panels/vfo_panel.hpp"
#include "console/scope/colour_map.hpp"
#include "console/scope/scope_panel.hpp"
#include "console/scope/scope_style.hpp"
#include "console/scroll_content.hpp"
#include "console/seams.hpp"
#include "console/style.hpp"
#include "console/vars.hpp"
#include "keying/keeper.hpp"
#include "link/radio_link.hpp"
#include "rigctl/recent_sets.hpp"
#include "store/defaults_file.hpp"
#include "store/memory_store.hpp"

class FreeSpinBox;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
struct ScopeDisplay;
class QKeyEvent;
class QTimer;
class ShareServer;
class RadioMemoriesWindow;
enum class ReceiverChoice : int;
enum class ReceiverSwitch : int;
enum class ReceiverLevel : int;

// The console: owns the window's content, the link to the radio and the mirror of its state. Its
// methods live in one file per panel.
class RigMonitorApp : public QObject,
                      public LivePanelState,
                      public TransmitControlState,
                      public TuningPanelState,
                      public LevelsPanelState,
                      public VfoPanelState,
                      public ReceiverPanelState,
                      public MemoriesPanelState,
                      public SharePanelState,
                      public ScopePanelState,
                      public SavedValuesState,
                      public ComPortPickerState {
public:
    static constexpr int TICK_MS = 100;
    static constexpr int SPACE_RELEASE_SETTLE_MS = 30;
    // A radio whose last answer is older than this is taken for one that does not answer.
    static constexpr double NO_ANSWER_SEC = 2.0;

    explicit RigMonitorApp(QMainWindow* root, Seams seams = {});
    ~RigMonitorApp() override;

    // A frame given as written_first reaches the old worker's radio before it stops.
    void restart_worker(const std::string& port, std::optional<CommandQueue::Ticket> written_first = {});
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
    void queue_power_on();
    // A receiver set, then the read of the same value.
    void queue_receiver_set(std::span<const std::uint8_t> read, std::span<const std::uint8_t> data);

    // Runs an operator action; a refused frequency ends it quietly, and no exception reaches Qt.
    template <typename Handler>
    void run_handler(Handler&& handler) noexcept;

    // Live panel
    void set_live_vfo_view(const std::string& view);
    void update_live_vfo_buttons();
    void update_live_display_from_state();
    void update_smeter();
    void update_tx_indicator();
    void set_ui_radio_off();
    void on_power_off();
    void on_power_on();
    // The radio answered within NO_ANSWER_SEC, over a link that is up.
    bool radio_is_live() const;
    // "Power On" shows while the radio is off or does not answer.
    void update_power_buttons();
    // The radio's values dim, and say "not live", while the radio is not live.
    void show_liveness();

    // Transmit control. The keeper decides; these put its decisions on the wire.
    // TX ON when the console had not keyed yet; false, keying nothing, when the keeper refuses.
    bool key(Holder who, const void* program = nullptr);
    // TX OFF when this was the last keying.
    void unkey(Holder who, const void* program = nullptr);
    void on_space_down();
    void on_space_up();
    void on_focus_out();
    // A program sharing the radio keys (on) or lets go; the transmitter stays on while the space bar or
    // any holder keys it, and goes off when nobody here does, whoever keyed it. False, keying nothing,
    // while a stop's box is open.
    bool hold_tx(const void* program, bool on);
    // Ends every keying: TX OFF if the console had keyed (or the tuner runs past its limit). Its ticket,
    // if sent.
    std::optional<CommandQueue::Ticket> stop_every_keying(StopReason why);
    // A sharing program has gone: its keying ends, and the text it sent stops.
    void program_gone(const void* program);
    // The TX timeout and the tune limit: each stops every keying and opens its box.
    void check_transmit_limits();

    // Target tuning panel
    std::optional<std::int64_t> _get_target_hz() const;
    std::int64_t _target_freq_step_hz() const;
    void on_target_freq_typed();
    void on_adjust_target_frequency(int direction);
    void on_set_frequency();
    void send_frequency(std::int64_t hz);
    void on_set_mode();
    void send_mode(const std::string& mode, const std::string& filter, bool data = false);
    void on_set_band_preset();
    // The target panel shows the frequency, mode and filter and holds them; the radio is tuned there
    // through Set Freq's and Set Mode's paths (their frames and rows).
    void hold_target(std::int64_t hz, const std::string& mode, const std::string& filter);
    void tune_to(std::int64_t hz, const std::string& mode, const std::string& filter, bool data);
    void on_band_smart();
    void update_target_follow();

    // Levels and TX meters
    static int _pct_to_0_255(int pct);
    static std::string _0_255_to_pct_str(std::optional<int> v);
    void on_send_volume();
    void on_send_rf();
    void on_send_mic();
    void send_level_0_255(std::uint8_t subcmd, int v_0_255, const char* event, std::int64_t percent);
    void update_meters_and_readback();

    // VFO control, split, XFC and quick buttons
    void update_vfo_control_buttons();
    void on_vfo_a();
    void on_vfo_b();
    void select_vfo(int code);
    void on_vfo_swap();
    void on_vfo_copy();
    void on_toggle_split();
    void set_split(bool on);
    void on_set_tx_offset();
    void send_tx_frequency(std::int64_t offset, std::int64_t tx_hz);
    // Mode, data mode and filter of the VFO not in use, which transmits in split.
    void send_tx_mode(const std::string& mode, const std::string& filter, bool data);
    void on_toggle_xfc();
    void on_quick(const std::string& name);
    void update_split_xfc_texts();

    // Receiver panel. Each set goes out with the read of its value right behind it, so the panel shows
    // what the radio made of it within a pass. Each returns false, sending nothing, when the radio
    // refused to report that control (it lacks it); the auto notch also outside the voice modes, and
    // start_tune while the transmitter is keyed.
    bool set_receiver_choice(ReceiverChoice which, int value);
    bool set_receiver_switch(ReceiverSwitch which, bool on);
    bool send_receiver_level(ReceiverLevel which, int v_0_255, std::int64_t percent);
    bool set_rit_offset(int hz);
    bool start_tune();
    // Any such set: its frame, the read behind it, what programs read back meanwhile and its row.
    bool send_receiver(std::span<const std::uint8_t> read, std::span<const std::uint8_t> data,
                       const RadioView& held, const char* event, const std::string& details);
    void on_send_receiver_level(ReceiverLevel which);
    void on_set_rit_offset();
    void on_tune();
    void update_receiver_panel();

    // CW Keyer panel. Text goes through the radio's keyer, a frame at a time as it makes room; each
    // setting goes out with its read behind it, like the receiver's.
    RadioView keyer_view();
    // Why the text cannot go now; nothing when it can.
    std::optional<CwRefusal> cw_refusal(const std::string& text);
    // Checked text, from the window (sender none) or a program.
    void send_cw(const std::string& text, const void* sender);
    // The window's send: one box for a refusal. True when sent.
    bool send_cw_from_window(const std::string& text);
    void pump_cw();
    // 17 FF ahead of everything queued, whatever the console thinks is on its way; its ticket.
    CommandQueue::Ticket stop_cw();
    bool set_cw_speed(int raw);
    bool set_cw_pitch(int raw);
    bool set_break_in_delay(int raw);
    bool set_break_in(int code);
    void on_cw_send();
    void on_cw_stop();
    void on_cw_macro(std::size_t index);
    void on_set_cw_speed();
    void on_set_cw_pitch();
    void open_cw_macro_editor();
    bool save_cw_macros_as(const CwMacros& changed);
    void update_cw_keyer();

    // Memories panel
    void _rebuild_mem_list();
    void on_mem_list_select();
    void on_mem_save();
    void on_mem_recall();
    void on_mem_delete();

    // The radio's own memories and band keys
    void on_radio_memories();
    // The VFO in use as the mirror shows it, when its frequency, mode and filter are known.
    std::optional<MemorySetting> vfo_in_use() const;
    void take_memory_answers();
    void on_band_key(const std::string& band);
    void on_band_stack_answer(const MemoryHandOver::Answer& answer);

    // Defaults
    void on_set_defaults();

    // Sharing the radio with other programs
    void on_share_toggled();
    void update_share_status();
    // A program reads what the console does not poll: read it now, then at each slow poll while programs
    // have asked for it within ASKED_READ_SEC.
    static constexpr double ASKED_READ_SEC = 60.0;
    void ask_radio(std::span<const std::uint8_t> read);
    void queue_asked_reads();

    // Spectrum scope
    void on_scope_toggled();
    void on_scope_sweep();  // a sweep waits in the link's hand-over
    void on_scope_click(double fraction);
    void on_scope_hover(std::optional<double> fraction);
    // Each notch steps the VFO in use by the Fine Tune step, as the target panel's arrows do.
    void on_scope_wheel(int notches);
    void on_scope_refused(const Bytes& payload);
    void update_scope();

    // COM port picker
    void refresh_com_port_colors();
    void toggle_com_port_dropdown();
    void open_com_port_dropdown();
    void close_com_port_dropdown();
    void on_com_port_list_select();
    void on_com_port_selected();

    QMainWindow* root;
    Seams seams;
    TransmitKeeper keeper{seams.clock};
    RadioLink link;
    Defaults defaults;
    RigState cur;
    MemoryStore mem;
    TextVar var_status{STATUS_STARTING};
    TextVar var_update{std::string(UNKNOWN_TEXT)};
    ScrollContent content;

    // Spectrum scope
    std::unique_ptr<ScopeDisplay> scope_display;

    // CW Keyer panel: its pacer runs on the console's clock.
    CwKeyer cw_keyer{[this] { return seams.clock(); }};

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
    QGroupBox* share_panel;
    QGroupBox* receiver_panel;
    QGroupBox* cw_keyer_panel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_panels();
    void build_status_bar();
    void build_live_panel();
    void build_vfo_control_panel();
    void build_target_panel();
    void build_levels_panel();
    void _row(int row, const char* label, TextVar& value, void (RigMonitorApp::*send)(), TextVar& readback);
    void build_tx_meters_panel();
    void build_quick_panel();
    void build_band_keys(QGridLayout* grid, int row);
    void build_tx_timeout_panel();
    void build_split_panel();
    void build_memories_panel();
    void build_share_panel();
    void build_receiver_panel();
    void receiver_level_row(int row, ReceiverLevel which);
    void build_cw_keyer_panel();
    // Escape stops the keyer, F1 to F8 send the macros; true when the key was one of them.
    bool on_keyer_key(const QKeyEvent* event);
    void cw_sent();
    void show_cw_macros();
    bool send_keyer_level(const Bytes& read, int raw, const RadioView& held, const char* event,
                          const std::string& details);
    bool radio_lacks(std::span<const std::uint8_t> read) const;
    void build_scope_toggle();
    void build_scope_panel();
    void fit_scope_height();
    // The frequency at this fraction of the scope's width, to the Fine Tune step: none without a sweep.
    std::optional<std::int64_t> scope_hz_at(double fraction) const;
    // The waterfall's colours for a sweep, as the contrast and colour map chosen spread them.
    ColourTable waterfall_colours(const Sweep& sweep) const;
    void queue_scope_on();
    // The radio's scope output off, if the console turned it on: the frame's ticket.
    std::optional<CommandQueue::Ticket> end_scope_output();
    void send_scope_setting(Bytes frame, std::uint8_t setting);
    void show_scope_settings();
    void describe_scope();
    void build_com_port_picker();
    void apply_saved_values();
    bool write_memories(const char* title, MemoryStore changed);
    void bind_push_to_talk();
    bool drain_state_queue();
    void refresh_panels();
    void queue(Bytes frame);
    void show_smeter(int value);
    void show_tx_indicator(bool transmitting);
    void show_meters(int po, int swr, int alc);
    // Push-to-talk, and Return on a control; true when the key must go no further.
    bool on_key(QObject* target, QKeyEvent* event);
    // The space bar in another window of the application; true when it must go no further.
    bool on_space_elsewhere(const QWidget* target, const QKeyEvent* event);
    void give_focus_to_window_unless_typing(QWidget* clicked);
    // Return in a field that sends: the keyboard goes back to the window, then the action runs.
    void send_on_return(void (RigMonitorApp::*action)());
    void send_on_return(const std::function<void()>& action);
    void send_level(const TextVar& value, std::uint8_t subcmd, const char* event);
    // Connects a button to an action that runs through run_handler.
    void on_click(QPushButton* button, void (RigMonitorApp::*action)());

    WheelScroller* wheel_;
    QTimer* space_release_ = nullptr;  // a release waits this long for the press of an auto-repeat pair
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
