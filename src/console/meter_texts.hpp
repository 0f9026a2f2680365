// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A transmit meter's raw reading on the radio's own scale, from the calibration the sharing server
// answers with: "85 W", "1.5:1", "45 %" (of the ALC zone).
std::string power_meter_text(int raw_0_255);
std::string swr_meter_text(int raw_0_255);
std::string alc_meter_text(int raw_0_255);
