#!/usr/bin/env bash
# Runs one QML view test file and passes its output on, less one notice of
# Qt's animation timer: "QUnifiedTimer::stopAnimationDriver: driver is not
# running". Qt prints it when its timer is asked to stop a driver that is not
# running, which depends on where frames fall on a loaded machine, not on the
# views. Every other warning still fails the test. The exit status is the
# test program's.
# Usage: run-quick-test.sh <AppQuickTests> <arguments…>
set -uo pipefail
"$@" 2>&1 | grep -v -F 'QUnifiedTimer::stopAnimationDriver: driver is not running'
exit "${PIPESTATUS[0]}"
