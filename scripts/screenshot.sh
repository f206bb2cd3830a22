#!/usr/bin/env bash
# Takes the README's pictures from the program itself, under a virtual X server:
#   docs/main-window.png      the window as it opens, with its menu bar and status bar;
#   docs/more-conditions.png  the dialog "更多条件…" opens;
#   docs/paper-dialog.png     the dialog "卷面…" with the four fields of the header line ticked;
#   docs/printed-page.png     the first page of that sheet exported to PDF, rendered;
#   docs/sections-dialog.png  the dialog "题组…" holding two units added by "按单元添加";
#   docs/sections-page.png    the first page of the sheet of those two sections, exported, rendered;
#   docs/columns-page.png     a sheet in columns (竖式) exported with its answer page, the two pages
#                             rendered side by side, the working on the answer page;
#   docs/graded-sheet.png     the window with a sheet whose answers were typed into it, three of
#                             them wrong, graded by 批卷, the score in the status bar.
# The sheets in columns and for grading begin as sheet files written here (docs/sheet-file.md)
# holding their conditions; the program draws their questions. Each scene starts the program
# afresh, with settings of its own, so that no scene depends on another or on the user's files.
# Usage: scripts/screenshot.sh [program]   (default build/app/morvane; build it first)
# Needs Xvfb, xdotool, ImageMagick, poppler-utils and jq.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/morvane}
window_output=docs/main-window.png
dialog_output=docs/more-conditions.png
paper_output=docs/paper-dialog.png
page_output=docs/printed-page.png
sections_output=docs/sections-dialog.png
sections_page_output=docs/sections-page.png
columns_output=docs/columns-page.png
graded_output=docs/graded-sheet.png

for tool in Xvfb xdotool import convert pdftoppm pdfinfo jq; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x "$program" ]] || { echo "$program is not there; build it first" >&2; exit 1; }
program=$(realpath "$program")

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
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p docs

await_window() {
    local found
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1) || true
    [[ -n "$found" ]] || { echo "the window $1 did not appear" >&2; exit 1; }
    echo "$found"
}

await_file() {
    for _ in $(seq 200); do
        [[ -s "$1" ]] && break
        sleep 0.1
    done
    [[ -s "$1" ]] || { echo "$1 was not written" >&2; exit 1; }
    sleep 0.5 # the program lets go of it
}

# The first pure white pixel of a strip (WxH+X+Y) of an image, as "x y" within the strip.
first_white() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[,:]' '/#FFFFFF/ { print $1, $2; exit }'
}

# Starts the program on a sheet file or none, each run with a settings folder of its own (the
# recent files stay out of the user's), and waits for its window: "<file> - Morvane1.3" once the
# file is open, so a refused file stops the script here. The client area lies below the menu bar,
# whose height follows the font and the style; the grid at the client area's top left has the
# same frame on each side, so the first white row of its title cell less the first white column
# is the menu bar's height.
start_program() {
    local title='^Morvane1\.3$'
    [[ $# -gt 0 ]] && title="^$(basename "$1" | sed 's/\./\\./g') - Morvane1\\.3\$"
    XDG_CONFIG_HOME=$(mktemp -d "$work/config.XXXX") "$program" "$@" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(await_window "$title")
    sleep 1 # the first paint of the sheet
    import -window "$window" "$work/probe.png"
    local top='' left=''
    read -r _ top < <(first_white "$work/probe.png" 1x200+20+0) || true
    if [[ -n "$top" ]]; then
        read -r left _ < <(first_white "$work/probe.png" "200x1+0+$((top + 5))") || true
    fi
    if [[ -z "$left" ]] || ((top - left < 0 || top - left >= 100)); then
        echo "the sheet's top left corner was not found in the window" >&2
        exit 1
    fi
    client_top=$((top - left))
    grid_frame=$left
}

stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

click_client() { xdotool mousemove --window "$window" "$1" $((client_top + $2)) click 1; }
# The panel lies at (752, 8) in the client area.
click_panel() { click_client $((752 + $1)) $((8 + $2)); }
# Buttons of the panel, by their middles: "生成题目" (16, 269) 80 x 40, "答案" (112, 269) 80 x 40,
# "导出PDF…" (16, 312) 80 x 24, "批卷" (112, 312) 80 x 24, "更多条件…" (16, 416) 84 x 28,
# "卷面…" (108, 416) 84 x 28, "题组…" (16, 448) 84 x 28.
generate() { click_panel 56 289 && sleep 1; }

# "导出PDF…": the save dialog takes a name typed over the proposed one.
export_pdf() {
    click_panel 56 324
    local files
    files=$(await_window '^导出PDF$')
    sleep 0.5
    xdotool windowfocus --sync "$files" key ctrl+a
    xdotool type "$1"
    xdotool key Return
    await_file "$1"
}

# A sheet file with the conditions of a sheet and no questions yet: conditions, options and
# paper are JSON members of those objects as docs/sheet-file.md describes them.
write_sheet_file() {
    local file=$1 title=$2 conditions=$3 options=$4 paper=$5 layout=$6
    cat >"$file" <<EOF
{
    "format": "morvane-sheet",
    "version": 1,
    "panel": {$conditions, "grading": false},
    "options": {$options},
    "sections": {"shuffled": false, "list": []},
    "unit": "",
    "paper": {"title": "$title", "name_field": false, "class_field": false, "date_field": false,
              "score_field": false, "copies": 1, "pupils": [], $paper, "layout": $layout},
    "sheet": {"title": "$title", "layout": $layout, "sections": [], "headed": false,
              "columns": false, "count": 0, "questions": [], "answers": []},
    "class_set": []
}
EOF
}

# ---- the window as it opens, the two dialogs of settings, a printed page ----------------------
start_program
import -window "$window" "$window_output"
echo "wrote $window_output"

click_panel 58 430
dialog=$(await_window '^更多条件$')
sleep 1
import -window "$dialog" "$dialog_output"
echo "wrote $dialog_output"
xdotool windowfocus --sync "$dialog" key Escape
sleep 0.5

# A sheet, then "卷面…": from the title box, Tab and Space tick the four fields.
generate
click_panel 150 430
paper=$(await_window '^卷面$')
sleep 0.5
xdotool windowfocus --sync "$paper"
for _ in 1 2 3 4; do
    xdotool key Tab space
done
sleep 0.5
import -window "$paper" "$paper_output"
echo "wrote $paper_output"
xdotool key Return
sleep 0.5

export_pdf "$work/sheet.pdf"
pdftoppm -r 60 -png -singlefile "$work/sheet.pdf" "${page_output%.png}"
echo "wrote $page_output"
stop_program

# ---- sections: two units of 20 questions, their dialog and their first page ------------------
start_program
# A section added from a unit takes the panel's 题目数量, where the cursor starts.
xdotool windowfocus --sync "$window" key ctrl+a
xdotool type 20
xdotool key Tab
click_panel 58 462
sections=$(await_window '^题组$')
sleep 0.5
# From the table, Tab twice reaches "按单元添加", whose menu lists the terms: the second,
# 一年级下, begins with 20以内的退位减法, then 两位数加一位数.
xdotool windowfocus --sync "$sections" key Tab Tab
for units_down in 0 1; do
    xdotool key space
    sleep 0.5
    xdotool key Down Down Right
    sleep 0.3
    for _ in $(seq "$units_down"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
done
import -window "$sections" "$sections_output"
echo "wrote $sections_output"
xdotool key Return # 确定
sleep 0.5
generate
export_pdf "$work/sections.pdf"
pdftoppm -r 60 -png -singlefile "$work/sections.pdf" "${sections_page_output%.png}"
echo "wrote $sections_page_output"
stop_program

# ---- a sheet in columns and its answer page -----------------------------------------------------
# Ten questions of two operands, the first 10 to 999 and the second 2 to 99, as many of each
# operator as ten allow, two a row: one page of questions, then its answer page.
write_sheet_file "$work/columns.morvane" "竖式计算" \
    '"question_count": "10", "operand_count": "2", "operand_low": "10", "operand_high": "999",
     "answer_low": "0", "answer_high": "99999", "operators": "+-×÷"' \
    '"carrying": "any", "borrowing": "any", "division": "either", "partial_results": "any",
     "form": "result", "no_repeats": true, "reuse_when_short": false, "brackets": false,
     "ranges_per_operand": true, "operand_ranges": [[10, 999], [2, 99]],
     "equal_operator_counts": true, "writing": "columns"' \
    '"answers": "after_each_sheet"' \
    '{"questions_per_row": 2, "rows_per_page": 30}'
start_program "$work/columns.morvane"
generate
export_pdf "$work/columns.pdf"
pages=$(pdfinfo "$work/columns.pdf" | awk '/^Pages:/ { print $2 }')
pdftoppm -r 60 -png -singlefile -f 1 -l 1 "$work/columns.pdf" "$work/questions"
pdftoppm -r 60 -png -singlefile -f "$pages" -l "$pages" "$work/columns.pdf" "$work/answers"
convert "$work/questions.png" "$work/answers.png" +append "$columns_output"
echo "wrote $columns_output"
stop_program

# ---- a sheet answered on screen and graded ------------------------------------------------------
# Thirty questions of adding and taking away within 20, drawn by the program and saved, so that
# their answers can be worked out from the file and typed in, three of them one too many.
write_sheet_file "$work/practice.morvane" "口算练习" \
    '"question_count": "30", "operand_count": "2", "operand_low": "0", "operand_high": "20",
     "answer_low": "0", "answer_high": "20", "operators": "+-"' \
    '"carrying": "any", "borrowing": "any", "division": "exact", "partial_results": "any",
     "form": "result", "no_repeats": true, "reuse_when_short": false, "brackets": false,
     "ranges_per_operand": false, "operand_ranges": [], "equal_operator_counts": false,
     "writing": "across"' \
    '"answers": "none"' \
    '{"questions_per_row": 3, "rows_per_page": 30}'
start_program "$work/practice.morvane"
generate
# "保存" (Ctrl+S) writes the sheet into the file it was opened from.
rm "$work/practice.morvane"
xdotool windowfocus --sync "$window" key ctrl+s
await_file "$work/practice.morvane"
mapfile -t questions < <(jq -r '.sheet.questions[]' "$work/practice.morvane")
((${#questions[@]} == 30)) || { echo "the saved sheet has ${#questions[@]} questions" >&2; exit 1; }
# The first answer cell: the title row is 40 pixels high, the column headings' row and each row of
# questions 33; a question's columns are 40, 150 and 50 wide. Enter goes on to the next question.
# Typed at about a pupil's pace, so that 用时 in the status bar has some time to count.
click_client $((grid_frame + 40 + 150 + 25)) $((grid_frame + 40 + 33 + 16))
for k in "${!questions[@]}"; do
    [[ ${questions[k]} =~ ^([0-9]+)([-+])([0-9]+)=$ ]] ||
        { echo "cannot read question $((k + 1)): ${questions[k]}" >&2; exit 1; }
    first=$((10#${BASH_REMATCH[1]})) second=$((10#${BASH_REMATCH[3]}))
    if [[ ${BASH_REMATCH[2]} == + ]]; then
        answer=$((first + second))
    else
        answer=$((first - second))
    fi
    case $((k + 1)) in 5 | 14 | 23) answer=$((answer + 1)) ;; esac
    xdotool type --delay 200 "$answer"
    xdotool key Return
    sleep 0.3
done
click_panel 152 324 # 批卷
click_panel 152 289 # 答案, which now grades
sleep 1
import -window "$window" "$graded_output"
echo "wrote $graded_output"
stop_program
