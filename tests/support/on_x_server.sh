#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs its arguments on an X server of its own; XVFB_SCREEN gives the screen size.
set -euo pipefail
source "$(dirname "$0")/kit.sh"
on_x_server "$@"
