#!/usr/bin/env bash
# Photographs the main window as it opens, under a virtual X server, into docs/main-window.png,
# then the dialog its button "更多条件…" opens into docs/more-conditions.png, the dialog "卷面…"
# opens with the four fields of the header line ticked into docs/paper-dialog.png, and the first
# page of a sheet exported to PDF with that header line, rendered, into docs/printed-page.png.
# Usage: scripts/screenshot.sh [program]   (default build/app/morvane; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/morvane}
output=docs/main-window.png
dialog_output=docs/more-conditions.png
paper_output=docs/paper-dialog.png
page_output=docs/printed-page.png
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

QT_QPA_PLATFORM=xcb "$program" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morvane1\.3$' | head -n1)
[[ -n "$window" ]] || { echo "the window did not appear" >&2; exit 1; }
sleep 1 # the first paint of the sheet
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"

# Clicks the middle of a control of the panel, which lies at (752, 8) in the window.
click_panel() { xdotool mousemove --window "$window" $((752 + $1)) $((8 + $2)) click 1; }
await_window() {
    local found
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1)
    [[ -n "$found" ]] || { echo "the window $1 did not appear" >&2; exit 1; }
    echo "$found"
}

# "更多条件…" lies at (16, 424), 84 x 32.
click_panel 58 440
dialog=$(await_window '^更多条件$')
sleep 1
import -window "$dialog" "$dialog_output"
echo "wrote $dialog_output"
xdotool windowfocus "$dialog" key Escape
sleep 0.5

# A sheet, then "卷面…" at (108, 424): from the title box, Tab and Space tick the four fields.
click_panel 56 289
sleep 0.5
click_panel 150 440
paper=$(await_window '^卷面$')
sleep 0.5
xdotool windowfocus "$paper"
for _ in 1 2 3 4; do
    xdotool key Tab space
done
sleep 0.5
import -window "$paper" "$paper_output"
echo "wrote $paper_output"
xdotool key Return
sleep 0.5

# "导出PDF…" at (16, 312): the save dialog takes a name typed over the proposed one.
click_panel 56 324
files=$(await_window '^导出PDF$')
sleep 0.5
xdotool windowfocus "$files" key ctrl+a
xdotool type "$work/sheet.pdf"
xdotool key Return
for _ in $(seq 100); do
    [[ -s "$work/sheet.pdf" ]] && break
    sleep 0.1
done
sleep 0.5
pdftoppm -r 60 -png -singlefile "$work/sheet.pdf" "${page_output%.png}"
echo "wrote $page_output"
