#!/usr/bin/env bash
# Installs what is missing, builds Kelvora 2 and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF
cmake --build build -j"$(nproc)"
exec ./build/app/kelvora2
