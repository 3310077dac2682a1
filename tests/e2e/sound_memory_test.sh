#!/usr/bin/env bash
# A played sound's memory is let go: bench_sound_memory plays a 48 MiB WAV
# file into a private sound server's null sink, stops it, plays a short one
# to its end and opens a broken large one, and fails when the player holds
# more than 1 MiB beyond its figure at rest afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ -x ${SOUND_MEMORY_BENCH:-} ]] || e2e_fail "SOUND_MEMORY_BENCH does not name bench_sound_memory"
e2e_start --sound
e2e_record_start
"$SOUND_MEMORY_BENCH" 48 | tee "$E2E_TMP/sound_memory.log"
peak=$(e2e_record_peak)
e2e_log "peak level on the sink: $peak"
e2e_assert_ge "$peak" 0.01 "level of the sounds on the sink"
echo "sound memory: all checks passed"
