# Sourced by the Windows stage's sound checks: a sink of the check's own in the test sound
# server, made with the native simaudio-endpoints, whose monitor parec records for the check
# to read. Expects fail() and skipped() from the sourcing script.
#
#   recording_sink_start <simaudio-endpoints> <model> <work folder>
#
# checks what is needed (exit 77 through skipped() without a sound server), starts both and
# sets endpoints and recorder (process ids, for the caller's clean-up), sink (its name, for
# PULSE_SINK) and recording (<work folder>/heard.raw: 44.1 kHz stereo s16le).
recording_sink_start() {
    local tool=$1 model=$2 work=$3
    [ -x "$tool" ] || skipped "no native simaudio-endpoints at $tool"
    command -v parec >/dev/null || skipped "parec is not installed"
    pactl info >/dev/null 2>&1 || skipped "no sound server reachable (PULSE_SERVER=${PULSE_SERVER:-unset})"

    "$tool" --model "$model" --rate 44100 --channels 2 >"$work/out" 2>"$work/err" &
    endpoints=$!
    local end=$((SECONDS + 15))
    until grep -q '^ready' "$work/out"; do
        kill -0 "$endpoints" 2>/dev/null || { cat "$work/err" >&2; fail "simaudio-endpoints ended"; }
        [ $SECONDS -lt $end ] || fail "the endpoints were not ready within 15 s"
        sleep 0.05
    done
    # The tool's first set of endpoints: deskpanel_sim.<pid>.1.out
    sink=deskpanel_sim.$endpoints.1.out
    pactl list short sinks | grep -q "$sink" || fail "no sink $sink"

    recording=$work/heard.raw
    parec -d "$sink.monitor" --format=s16le --rate=44100 --channels=2 --latency-msec=10 --raw >"$recording" &
    recorder=$!
    sleep 0.3
}
