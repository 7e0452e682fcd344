#!/usr/bin/env bash
# Sets up (see setup.sh) and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "${QUORVEL_BUILD_DIR:-build}/startup/quorvel"
