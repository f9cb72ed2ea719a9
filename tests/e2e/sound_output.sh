#!/usr/bin/env bash
# The sound reaches the output: level 1 played by the bot at real speed into SDL's disk audio
# driver makes a recording with the music and, over it, the bursts of the requested sounds (screw
# clicks, a box closing), louder than the music alone can be; with the save's sound switch off the
# same plays are made and the recording is silent. Without an output device the game plays on
# silently and says so in one line.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The output is not re-opened halfway (that starts the recording afresh).
echo '{"audio_settings_reset": false}' >"$out/remote.json"

record() { # data dir, recording
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$2 "$knotrush" --headless --realtime --autoplay --level 1 --log \
    --data-dir "$1" --remote-config "$out/remote.json" >"$out/line" 2>"$out/log" \
    || { echo "exit code $? recording $2"; cat "$out/line"; tail -20 "$out/log"; exit 1; }
  grep -q "level 1: won" "$out/line" || { echo "the bot did not win level 1"; cat "$out/line"; exit 1; }
  grep -q "Audio: plays .*/screw_clicked_success_" "$out/log" || { echo "no screw click played"; exit 1; }
  grep -q "Audio: plays .*/module_close.wav" "$out/log" || { echo "no box closing played"; exit 1; }
}

# Louder than the music can be (its peak at its source's volume), in windows of 50 ms.
read -r music_peak < <(python3 - "$root/assets" <<'PY'
import json, sys, wave, struct
assets = sys.argv[1]
scene = json.load(open(f"{assets}/scenes/game.json"))
volume = [c.get("volume", 1) for o in scene["objects"] for ch in o.get("children", []) for c in ch.get("components", [])
          if c["type"] == "AudioSource" and c.get("clip") == "audio/music.wav"][0]
with wave.open(f"{assets}/audio/music.wav") as w:
    data = w.readframes(w.getnframes())
print(int(max(abs(v) for v in struct.unpack(f"<{len(data) // 2}h", data)) * volume) + 1)
PY
)
measure() { # recording -> "milliseconds loud_windows peak"
  python3 - "$1" "$music_peak" <<'PY'
import array, sys
a = array.array("h")
a.frombytes(open(sys.argv[1], "rb").read())
music_peak, window = int(sys.argv[2]), 2 * 2205
peaks = [max(map(abs, a[i:i + window])) for i in range(0, len(a), window)]
print(f"{len(a) * 1000 // (2 * 44100)} {sum(p > music_peak for p in peaks)} {max(peaks, default=0)}")
PY
}

"$knotrush" --headless --frames 3 --data-dir "$out/on" 2>/dev/null
record "$out/on" "$out/on.raw"
read -r ms loud peak < <(measure "$out/on.raw")
echo "sound on: ${ms} ms recorded, ${loud} bursts above the music's ${music_peak}, peak ${peak}"
[ "$ms" -gt 2000 ] || { echo "the recording is too short: $ms ms"; exit 1; }
[ "$loud" -ge 3 ] || { echo "the requested sounds did not reach the output"; exit 1; }

# The same level with the player's sound switch off in the save.
"$knotrush" --headless --frames 3 --data-dir "$out/off" 2>/dev/null
python3 - "$out/off/preferences.db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
save = json.loads(db.execute("SELECT value FROM preferences WHERE key = 'Save'").fetchone()[0])
save["soundActive"] = False
db.execute("UPDATE preferences SET value = ? WHERE key = 'Save'", (json.dumps(save),))
db.commit()
PY
record "$out/off" "$out/off.raw"
read -r ms loud peak < <(measure "$out/off.raw")
echo "sound off: ${ms} ms recorded, peak ${peak}"
[ "$ms" -gt 2000 ] || { echo "the recording is too short: $ms ms"; exit 1; }
[ "$peak" -eq 0 ] || { echo "sound switched off, yet the output is not silent"; exit 1; }

# No device to play on: one line, and the game plays on.
SDL_AUDIODRIVER=no-such-driver "$knotrush" --headless --autoplay --level 1 --data-dir "$out/on" \
  >"$out/line" 2>"$out/err" || { echo "exit code $? without an output device"; cat "$out/err"; exit 1; }
grep -q "level 1: won" "$out/line" || { echo "without an output device the bot did not win"; exit 1; }
[ "$(grep -c "Audio: no sound output" "$out/err")" -eq 1 ] && [ "$(wc -l <"$out/err")" -eq 1 ] \
  || { echo "no output device should be told in exactly one line"; cat "$out/err"; exit 1; }
