// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <string>

// Every text the operator reads and every colour, font and size of the window, in one place.

// Window
inline constexpr auto WINDOW_TITLE = "Selvane";
inline constexpr int WINDOW_WIDTH = 1200;
inline constexpr int WINDOW_HEIGHT = 860;
// Small enough for a 1366×768 screen with a title bar and a desktop panel; the content scrolls both ways.
inline constexpr int WINDOW_MIN_WIDTH = 1000;
inline constexpr int WINDOW_MIN_HEIGHT = 640;
inline constexpr auto ICON_FILE = "IC-7300.ico";
inline constexpr auto APP_USER_MODEL_ID = L"Tarnfold.Selvane";

// Scrolling content
inline constexpr int CONTENT_MARGIN = 14;
inline constexpr int COLUMN_GAP = 10;
inline constexpr int PANEL_GAP = 10;
inline constexpr int SCROLL_UNIT_PX = 20;
inline constexpr auto MAIN_SCROLL_STYLE =
    "QScrollBar:vertical { width: 28px; background: #d9ead3; margin: 28px 0 28px 0; }"
    "QScrollBar::handle:vertical, QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {"
    " background: #2e7d32; border: 2px outset #2e7d32; }"
    "QScrollBar::handle:vertical { min-height: 28px; }"
    "QScrollBar::handle:vertical:hover, QScrollBar::add-line:vertical:hover,"
    " QScrollBar::sub-line:vertical:hover { background: #43a047; border-color: #43a047; }"
    "QScrollBar::add-line:vertical { height: 28px; subcontrol-position: bottom; subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { height: 28px; subcontrol-position: top; subcontrol-origin: margin; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

// Progress-bar styles of the S-meter; the "Blue" bar is dark green.
inline constexpr auto BLUE_BAR_STYLE =
    "QProgressBar { background: #e6eef7; border: none; min-height: 20px; max-height: 20px; }"
    "QProgressBar::chunk { background: #0b4f2b; }";
inline constexpr auto RED_BAR_STYLE =
    "QProgressBar { background: #f8e7e7; border: none; min-height: 20px; max-height: 20px; }"
    "QProgressBar::chunk { background: #c53030; }";

// Panel titles
inline constexpr auto TITLE_VFO_CONTROL = "VFO Control";
inline constexpr auto TITLE_MEMORIES = "Memories (Presets)";
inline constexpr auto TITLE_SPLIT = "Split";
inline constexpr auto TITLE_SHARE = "Share the Radio";
inline constexpr auto TITLE_TARGET = "Frequency / Mode (TARGET)";
inline constexpr auto TITLE_LEVELS = "Levels (TARGET → Send) + Live Readback";
inline constexpr auto TITLE_TX_METERS = "TX Meters";
inline constexpr auto TITLE_QUICK = "Quick Buttons";
inline constexpr auto TITLE_TX_TIMEOUT = "TX Timeout Safety";
inline constexpr auto TITLE_LIVE = "Live (Selected / Unselected VFO)";
inline constexpr auto TITLE_RECEIVER = "Receiver";
inline constexpr auto TITLE_CW_KEYER = "CW Keyer";

// Status texts
inline constexpr auto STATUS_STARTING = "Starting…";
inline std::string connecting_text(const std::string& port) { return "Connecting to " + port + "…"; }
inline constexpr auto UPDATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";  // local time
inline constexpr auto ICON_ERROR_PREFIX = "Could not load icon: ";

// Fonts; where a family is missing Qt falls back to a face of the same kind.
inline constexpr auto UI_FAMILY = "Segoe UI";
inline constexpr auto MONO_FAMILY = "Consolas";
inline QFont ui_font(int points, bool bold = false) {
    return QFont(UI_FAMILY, points, bold ? QFont::Bold : -1);
}
inline QFont mono_font(int points, bool bold = false) {
    QFont font(MONO_FAMILY, points, bold ? QFont::Bold : -1);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// Colours
inline constexpr auto HIGHLIGHT_BG = "#cfe8ff";
inline constexpr auto PLAIN_BG = "#f0f0f0";
inline constexpr auto POWER_OFF_BG = "#c62828";
inline constexpr auto POWER_OFF_ACTIVE_BG = "#b71c1c";
inline constexpr auto POWER_OFF_DONE_BG = "#9e9e9e";
inline constexpr auto POWER_OFF_DONE_FG = "#333333";
inline constexpr auto POWER_ON_BG = "#2e7d32";
inline constexpr auto POWER_ON_ACTIVE_BG = "#1b5e20";
inline constexpr auto TX_BG = "#c62828";

enum class Relief { raised, sunken, groove };

// A classic button: its own colours, a brighter (or darker) colour under the pointer, and a relief.
inline QString classic_button_style(const QString& bg, const QString& fg, const QString& active_bg,
                                    const QString& active_fg, Relief relief = Relief::raised) {
    const char* border = relief == Relief::sunken ? "inset" : relief == Relief::groove ? "groove" : "outset";
    return QString(
               "QPushButton { background: %1; color: %2; border: 2px %5 %1; padding: 1px 4px; }"
               "QPushButton:hover, QPushButton:pressed { background: %3; color: %4; }"
               "QPushButton:disabled { background: %1; color: %2; }")
        .arg(bg, fg, active_bg, active_fg, border);
}

// Live panel texts
inline constexpr auto POWER_OFF_TEXT = "Power Off";
inline constexpr auto POWER_ON_TEXT = "Power On";
inline constexpr auto STATUS_WAKING = "Waking the radio…";
inline constexpr auto COM_PORT_CAPTION = "COM Port:";
inline constexpr auto SET_DEFAULTS_TEXT = "Set Defaults";
inline constexpr auto VIEW_SELECTED_BUTTON = "Selected VFO (A)";
inline constexpr auto VIEW_UNSELECTED_BUTTON = "Unselected VFO (B)";
inline constexpr auto VIEW_SELECTED_LABEL = "Selected VFO (In Use)";
inline constexpr auto VIEW_UNSELECTED_LABEL = "Unselected VFO";
inline constexpr auto MODE_CAPTION = "Mode:";
inline constexpr auto BAND_CAPTION = "Band:";
inline constexpr auto SMETER_CAPTION = "S-meter:";
inline constexpr auto SMETER_AVG_PREFIX = "3s avg S-meter reading: ";
inline constexpr auto RADIO_OFF = "Radio Off";
inline constexpr auto DATA_MODE_SUFFIX = "-D";  // after the mode while data mode is on: "USB-D"
inline constexpr auto NOT_LIVE_NOTE = " (not live)";  // after a stale value's description
inline constexpr auto TX_TEXT = "TX";
inline constexpr auto RX_TEXT = "RX";

// Transmit control texts
inline constexpr auto TX_TIMEOUT_ENABLE = "Enable TX Timeout";
inline constexpr auto TX_TIMEOUT_CAPTION = "Timeout seconds";
inline constexpr auto TX_TIMEOUT_TITLE = "TX Timeout";
inline constexpr auto TX_TIMEOUT_MESSAGE = "TX was turned off by timeout safety.";

// Target tuning panel texts
inline constexpr auto BAND_CAPTION_TEXT = "Band:";
inline constexpr auto FREQ_CAPTION = "Freq:";
inline constexpr auto FILTER_CAPTION = "Filter:";
inline constexpr auto FINE_TUNE_CAPTION = "Fine Tune";
inline constexpr auto STEP_UP_TEXT = "▲";
inline constexpr auto STEP_DOWN_TEXT = "▼";
inline constexpr auto STEP_UP_NAME = "Step frequency up";
inline constexpr auto STEP_DOWN_NAME = "Step frequency down";
inline constexpr auto SET_FREQ_TEXT = "Set Freq";
inline constexpr auto SET_MODE_TEXT = "Set Mode";
inline constexpr auto SET_BAND_TEXT = "Set Band";
inline constexpr auto SET_ALL_TEXT = "Set All";
inline constexpr auto FREQUENCY_ERROR_TITLE = "Frequency";
inline constexpr auto SET_ALL_ERROR_TITLE = "Set All";
inline constexpr auto INVALID_TARGET_FREQUENCY = "Invalid target frequency.";
inline std::string step_status_text(const std::string& mhz) { return "Step freq: " + mhz + " MHz"; }

// Levels and TX meters texts
inline constexpr auto VOLUME_CAPTION = "Volume (%)";
inline constexpr auto RF_POWER_CAPTION = "RF Power (%)";
inline constexpr auto MIC_GAIN_CAPTION = "Mic Gain (%)";
inline constexpr auto SEND_TEXT = "Send";
inline constexpr auto LIVE_CAPTION = "Live:";
inline constexpr auto LIVE_CAPTION_FG = "#555";
inline constexpr auto POWER_CAPTION = "Power";
inline constexpr auto SWR_CAPTION = "SWR";
inline constexpr auto ALC_CAPTION = "ALC";

// VFO control, split, XFC and quick buttons texts
inline constexpr auto SELECT_VFO_A_TEXT = "Select VFO A";
inline constexpr auto SELECT_VFO_B_TEXT = "Select VFO B";
inline constexpr auto SWAP_VFO_TEXT = "Swap A↔B";
inline constexpr auto COPY_VFO_TEXT = "Copy A=B";
inline constexpr auto SPLIT_CAPTION = "Split:";
inline constexpr auto TX_OFFSET_CAPTION = "TX Offset (Hz):";
inline constexpr auto XFC_CAPTION = "XFC:";
inline constexpr auto TOGGLE_SPLIT_TEXT = "Toggle Split";
inline constexpr auto SET_TX_OFFSET_TEXT = "Set TX Offset";
inline constexpr auto XFC_TEXT = "XFC";
inline constexpr auto TX_OFFSET_TITLE = "TX Offset";
inline constexpr auto INVALID_TX_OFFSET = "Invalid TX offset in Hz.";
inline constexpr auto NO_LIVE_FREQUENCY = "No live selected VFO frequency available.";
inline constexpr auto QUICK_TITLE = "Quick Button";
inline std::string no_preset_text(const std::string& button, const std::string& band) {
    return "No preset for " + button + " on " + band + ".";
}
inline constexpr const char* QUICK_BUTTONS[] = {"FT8", "RTTY", "SSB", "CW"};
inline constexpr auto ON_TEXT = "ON";
inline constexpr auto OFF_TEXT = "OFF";

// Receiver panel texts
inline constexpr auto PREAMP_CAPTION = "Preamp:";
inline constexpr const char* PREAMP_CHOICES[] = {"Off", "P.AMP1", "P.AMP2"};
inline constexpr auto ATT_CAPTION = "ATT:";
inline constexpr const char* ATT_CHOICES[] = {"Off", "20 dB"};
inline constexpr auto AGC_CAPTION = "AGC:";
inline constexpr const char* AGC_CHOICES[] = {"Fast", "Mid", "Slow"};
inline constexpr auto NB_TEXT = "NB";
inline constexpr auto NR_TEXT = "NR";
inline constexpr auto AUTO_NOTCH_TEXT = "Auto Notch";
inline constexpr auto MANUAL_NOTCH_TEXT = "Manual Notch";
inline constexpr auto RIT_TEXT = "RIT";
inline constexpr auto DELTA_TX_TEXT = "ΔTX";
inline constexpr auto TUNER_TEXT = "Tuner";
inline constexpr auto NB_LEVEL_CAPTION = "NB Level (%)";
inline constexpr auto NR_LEVEL_CAPTION = "NR Level (%)";
inline constexpr auto RF_GAIN_CAPTION = "RF Gain (%)";
inline constexpr auto RIT_OFFSET_CAPTION = "RIT Offset (Hz)";
inline constexpr auto SET_TEXT = "Set";
inline constexpr auto CLEAR_TEXT = "Clear";
inline constexpr auto TUNE_TEXT = "Tune";
inline constexpr auto TUNING_TEXT = "Tuning…";
inline constexpr auto NB_LEVEL_TITLE = "NB Level";
inline constexpr auto NR_LEVEL_TITLE = "NR Level";
inline constexpr auto RF_GAIN_TITLE = "RF Gain";
inline constexpr auto INVALID_PERCENT = "Invalid level: a whole percent from 0 to 100.";
inline constexpr auto RIT_OFFSET_TITLE = "RIT Offset";
inline constexpr auto INVALID_RIT_OFFSET = "Invalid RIT offset: whole hertz from -9999 to 9999.";
inline constexpr auto RADIO_LACKS_CONTROL = "Not available: the radio refused to report this setting (FA).";
inline constexpr auto AUTO_NOTCH_VOICE_ONLY = "Auto Notch works in SSB, AM and FM only.";
inline constexpr auto TUNE_LIMIT_TITLE = "Tune";
// The keeper's TUNE_LIMIT_SEC.
inline constexpr auto TUNE_LIMIT_MESSAGE = "The radio was still tuning after 30 seconds: TX was turned off.";

// CW Keyer panel texts
inline constexpr auto CW_TEXT_CAPTION = "CW text";
inline constexpr auto CW_STOP_TEXT = "Stop";
inline constexpr auto CW_SPEED_CAPTION = "Speed (WPM)";
inline constexpr auto CW_PITCH_CAPTION = "Pitch (Hz)";
inline constexpr auto BREAK_IN_CAPTION = "Break-in:";
inline constexpr const char* BREAK_IN_CHOICES[] = {"Off", "Semi", "Full"};  // the radio's 00, 01, 02
inline constexpr auto BREAK_IN_OFF_WARNING = "Break-in is off: the radio will not send";
inline constexpr auto CW_SENDING_TEXT = "Sending…";
inline constexpr auto CW_EDIT_MACROS_TEXT = "Edit Macros…";
inline constexpr auto MY_CALL_CAPTION = "My call";
inline constexpr auto CW_MACROS_TITLE = "CW Macros";
inline constexpr auto SAVE_TEXT = "Save";
inline constexpr auto CANCEL_TEXT = "Cancel";
inline constexpr auto CW_KEYER_TITLE = "CW Keyer";
inline constexpr auto CW_NOT_CW_MODE = "The radio sends CW only in CW or CW-R: nothing was sent.";
inline constexpr auto CW_BREAK_IN_OFF = "Break-in is off: the radio will not send, so nothing was sent.";
inline std::string cw_unsendable_text(const std::string& characters) {
    return "The radio cannot send these characters: " + characters + ". Nothing was sent.";
}
inline constexpr auto INVALID_CW_SPEED = "Invalid speed: whole WPM from 6 to 48.";
inline constexpr auto INVALID_CW_PITCH = "Invalid pitch: whole hertz from 300 to 900.";
inline constexpr int MACRO_BUTTON_CHARS = 8;  // of the macro's text shown on its button
inline constexpr auto WARNING_FG = "#c62828";

// Memories panel texts
inline constexpr auto MEM_SLOT_CAPTION = "Slot (1-20):";
inline constexpr auto MEM_NAME_CAPTION = "Name:";
inline constexpr auto MEM_FREQ_CAPTION = "Freq (MHz):";
inline constexpr auto MEM_SAVE_TEXT = "Save";
inline constexpr auto MEM_RECALL_TEXT = "Recall";
inline constexpr auto MEM_DELETE_TEXT = "Delete";
inline constexpr auto MEM_LIST_NAME = "Memory slots";
inline constexpr auto SAVE_MEMORY_TITLE = "Save Memory";
inline constexpr auto RECALL_MEMORY_TITLE = "Recall Memory";
inline constexpr auto DELETE_MEMORY_TITLE = "Delete Memory";
inline constexpr auto INVALID_MEMORY_FREQUENCY = "Invalid memory frequency.";
inline constexpr auto EMPTY_MEMORY_SLOT = "Selected memory slot is empty.";
inline constexpr auto INVALID_MEMORY_FREQUENCY_DATA = "Invalid memory frequency data.";

// Sharing the radio
inline constexpr auto SHARE_ENABLE = "Share with other programs";
inline constexpr auto SHARE_PORT_CAPTION = "TCP port:";
inline constexpr auto INVALID_SHARE_PORT = "not a number from 1 to 65535";
inline std::string sharing_text(int port, std::size_t clients) {
    return "Sharing on 127.0.0.1:" + std::to_string(port) + ", " + std::to_string(clients) +
           (clients == 1 ? " program" : " programs") + " connected";
}
inline std::string sharing_failed_text(const std::string& port, const std::string& error) {
    return "Not sharing: TCP port " + port + " cannot be used (" + error + ")";
}

// Defaults
inline constexpr auto SET_DEFAULTS_TITLE = "Set Defaults";
inline constexpr auto DEFAULTS_SAVED = "Defaults saved. They will load on next program start.";

// COM port picker
inline constexpr auto PORT_PRESENT_FG = "#0b4f2b";
inline constexpr auto PORT_ABSENT_FG = "#c62828";
inline constexpr auto COM_PORT_BUTTON_TEXT = "v";
inline constexpr auto COM_PORT_VALUE_NAME = "COM port";
