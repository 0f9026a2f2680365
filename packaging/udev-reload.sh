#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# After the radio's udev rule comes or goes, applies the change to a radio that is already plugged in.
set -e
if [ -d /run/udev ] && command -v udevadm >/dev/null 2>&1; then
    udevadm control --reload-rules || true
    udevadm trigger --action=change --subsystem-match=tty --property-match=ID_VENDOR_ID=10c4 || true
fi
