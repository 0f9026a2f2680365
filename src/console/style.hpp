#pragma once

// Every text the operator reads and every colour, font and size of the window, in one place.

// Window
inline constexpr auto WINDOW_TITLE = "Selvane";
inline constexpr int WINDOW_WIDTH = 1200;
inline constexpr int WINDOW_HEIGHT = 860;
inline constexpr int WINDOW_MIN_WIDTH = 1050;
inline constexpr int WINDOW_MIN_HEIGHT = 760;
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
inline constexpr auto TITLE_TARGET = "Frequency / Mode (TARGET)";
inline constexpr auto TITLE_LEVELS = "Levels (TARGET → Send) + Live Readback";
inline constexpr auto TITLE_TX_METERS = "TX Meters";
inline constexpr auto TITLE_QUICK = "Quick Buttons";
inline constexpr auto TITLE_TX_TIMEOUT = "TX Timeout Safety";
inline constexpr auto TITLE_LIVE = "Live (Selected / Unselected VFO)";

// Status texts
inline constexpr auto STATUS_STARTING = "Starting…";
inline constexpr auto UPDATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";  // local time
inline constexpr auto ICON_ERROR_PREFIX = "Could not load icon: ";
