#!/usr/bin/env bash
# The real program's library tree under real pointer and keys, on a private X display, in a
# library of four folders whose rows move when a branch opens or closes. One table: each
# row starts a fresh viewer, takes its steps, checks what was launched and how Open Form
# looks, then clicks on later rows and checks, by Open Form, what that selected.
# Usage: tree_e2e.sh PROGRAM HEADLESS_DISPLAY_SCRIPT
set -uo pipefail
program=$1
source "$2"
source "$(dirname "$0")/common.sh"

make_temporary_folders library bin shots

start_e2e_display || exit 1
make_recording_opener "$bin"

document() {
  mkdir -p "$(dirname "$library/$1")"
  printf '%%PDF-1.4\n%%%%EOF\n' >"$library/$1"
}
for name in Deposit.pdf Lease.pdf Rent.xls Sublet.pdf; do document "Leases/$name"; done
for name in Assessment.pdf Deduction.pdf Invoice.pdf Receipt.pdf Return.xls; do
  document "Tax/$name"
done
for name in Codicil.pdf $'Living\nWill.pdf' Testament.pdf; do document "Wills/$name"; done
zoning='Zoning applications for the extension of the north wing of the old town hall, with the'
zoning+=' objections of the neighbours and the answers of the council'
for name in Permit.pdf Plan.pdf; do document "$zoning/$name"; done
cp "$program" "$library/"
viewer="$library/$(basename "$program")"

# Rows are 18 pixels high, the first centred 53 pixels down the window. A node at depth d
# (the root's is 0) has its expand button centred 9 + 19d pixels across and its label
# starting at 39 + 19d.
row_y() { echo $((53 + 18 * $1)); }
label_x() { echo $((47 + 19 * $1)); }
button_x() { echo $((9 + 19 * $1)); }

# Drags the horizontal scroll bar, along the bottom of the tree, to its right or left end.
scroll_sideways() {
  local y from=100 to=545
  y=$(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 8))
  [ "$1" = left ] && from=450 to=0
  xdotool mousemove --window "$window" "$from" "$y" mousedown 1 \
    mousemove --window "$window" "$to" "$y" mouseup 1
}

# One step: "click:ROW:DEPTH" and "button:ROW:DEPTH" click on a node's label or expand
# button, "dclick:ROW:DEPTH[:MS]" and "dbutton:ROW:DEPTH" double-click there (MS apart,
# 80 by default), "point:X:ROW" clicks X pixels across, "key:NAME" presses a key, "open"
# clicks Open Form, "scroll:right" and "scroll:left" drag the scroll bar. Then the step
# waits out the double-click time, so the next click is one of its own.
act() {
  local kind first second delay x y
  IFS=: read -r kind first second delay <<<"$1"
  case $kind in
    click | dclick) x=$(label_x "$second") y=$(row_y "$first") ;;
    button | dbutton) x=$(button_x "$second") y=$(row_y "$first") ;;
    point) x=$first y=$(row_y "$second") ;;
  esac
  case $kind in
    click | button | point) xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
    dclick | dbutton)
      xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay "${delay:-80}" 1
      ;;
    key) xdotool key "$first" ;;
    # The pointer leaves the button again, so that it shows no hover frame.
    open) xdotool mousemove --window "$window" 34 22 click 1 mousemove --window "$window" 300 400 ;;
    scroll) scroll_sideways "$first" ;;
    *) fail "unknown step $1" ;;
  esac
  sleep 0.6
}

# Open Form as the window shows it: the button's 60 by 40 pixels at 4, 2.
shoot_open_form() { import -window "$window" -crop 60x40+4+2 +repage "$1"; }
# "enabled" or "disabled" when the button looks as it does in that state, else "unknown".
open_form_state() {
  shoot_open_form "$shots/now.png"
  for state in enabled disabled; do
    compare -metric AE "$shots/now.png" "$shots/$state.png" null: 2>/dev/null &&
      { echo "$state"; return; }
  done
  echo unknown
}
# Waits a while for the idle pass to give Open Form the state WANT; prints the state seen.
wait_open_form() {
  local state
  for _ in $(seq 50); do
    state=$(open_form_state)
    [ "$state" = "$1" ] && break
    sleep 0.1
  done
  echo "$state"
}

# One line of hex per launch, for the records so far or for "|"-separated paths below the
# library; sorted, so the lines compare as sets.
as_hex() { od -An -tx1 | tr -d ' \n'; }
launched_hex() {
  for record in "$bin"/args.*; do [ -e "$record" ] && as_hex <"$record" && echo; done | sort
}
expected_hex() {
  local rest=$1 path
  while [ -n "$rest" ]; do
    path=${rest%%|*}
    printf '%s\0' "$library/$path" | as_hex
    echo
    rest=${rest#"$path"}
    rest=${rest#|}
  done | sort
}
launched_paths() {
  for record in "$bin"/args.*; do [ -e "$record" ] && printf '%q ' "$(tr '\0' '|' <"$record")"; done
}
# Waits for the launches WANT names, and a little longer for any other; clears the records.
check_launched() {
  local want=$1 what=$2 count
  count=$(expected_hex "$want" | grep -c .)
  for _ in $(seq 100); do
    [ "$(launched_hex | grep -c .)" -ge "$count" ] && break
    sleep 0.1
  done
  sleep 0.5
  [ "$(launched_hex)" = "$(expected_hex "$want")" ] ||
    fail "$what: launched $(launched_paths), expected $(printf '%q' "$want")"
  rm -f "$bin"/args.*
}

# The look of Open Form in both states, from the program itself: disabled as it starts,
# enabled with the document Leases/Lease selected.
start_viewer "$viewer" "PATH=$bin:$PATH" || exit 1
sleep 1
shoot_open_form "$shots/disabled.png"
for step in click:0:0 click:1:1 click:3:2; do act "$step"; done
shoot_open_form "$shots/enabled.png"
stop_viewer
compare -metric AE "$shots/enabled.png" "$shots/disabled.png" null: 2>/dev/null &&
  { fail "Open Form looks the same enabled and disabled"; exit 1; }

# check_row NAME STEPS LAUNCHED OPEN_FORM LATER_STEPS LATER_LAUNCHED
check_row() {
  local name=$1 steps=$2 launched=$3 open_form=$4 later=$5 later_launched=$6 step state
  start_viewer "$viewer" "PATH=$bin:$PATH" || return
  for step in $steps; do act "$step"; done
  check_launched "$launched" "$name"
  state=$(wait_open_form "$open_form")
  [ "$state" = "$open_form" ] || fail "$name: Open Form is $state, expected $open_form"
  for step in $later; do act "$step"; done
  check_launched "$later_launched" "$name; then $later"
  stop_viewer
}

# With the root open: Leases (4 documents), Tax (5), Wills (3), then the long caption (2),
# on rows 1 to 4. Opening Leases puts Tax on row 6; selecting Tax then closes Leases, and
# Tax's fourth document, Receipt, comes to row 6.
lease='click:0:0 click:1:1 click:3:2'
for ms in 60 250; do
  check_row "a double-click on Tax's label at $ms ms: the second press selects nothing" \
    "$lease dclick:6:1:$ms open" "" disabled "click:7:2 open" "Tax/Return.xls"
done
check_row "the expand button closes Leases, which holds the selection" \
  "$lease button:1:1 open" "" disabled "click:2:1 click:6:2 open" "Tax/Receipt.pdf"
check_row "the root's expand button closes the root, which holds the selection" \
  "$lease button:0:0 open" "" disabled "click:0:0 click:2:1 click:7:2 open" "Tax/Return.xls"
check_row "the - key closes the selected folder, a click on it opens it again" \
  "click:0:0 click:1:1 key:minus click:1:1 open" "" disabled "click:3:2 open" "Leases/Lease.pdf"
check_row "the Left key goes up to Leases, then closes it" \
  "$lease key:Left key:Left open" "" disabled "click:2:1 click:6:2 open" "Tax/Receipt.pdf"
check_row "a click on the selected, open folder closes it" \
  "click:0:0 click:1:1 click:1:1 open" "" disabled "click:2:1 click:6:2 open" "Tax/Receipt.pdf"
check_row "a double-click on Tax's expand button opens and shuts it, and opens the selection" \
  "$lease dbutton:6:1" "Leases/Lease.pdf" enabled "click:7:1 click:4:2 open" "Wills/Codicil.pdf"
check_row "a double-click on the selection's expand button shuts and opens it, selecting it" \
  "$lease dbutton:1:1" "" disabled "click:3:2 open" "Leases/Lease.pdf"
check_row "a name holding a newline opens by its bytes, not by the caption shown" \
  "click:0:0 click:3:1 dclick:5:2" $'Wills/Living\nWill.pdf' enabled \
  "click:6:2 open" "Wills/Testament.pdf"
# Scrolled to the end of the long caption, the root's label lies out of reach.
check_row "a caption past the right edge: the tree scrolls sideways" \
  "click:0:0 click:3:1 click:5:2 scroll:right click:0:0 open" $'Wills/Living\nWill.pdf' \
  enabled "scroll:left click:6:2 open" "Wills/Testament.pdf"
# Selecting the long caption keeps the tree scrolled, so its documents stay out of reach.
check_row "a click on the long caption, scrolled to its end, keeps the tree scrolled" \
  "click:0:0 scroll:right point:300:4 point:85:6 open" "" disabled \
  "scroll:left click:6:2 open" "$zoning/Plan.pdf"

[ "$failures" -eq 0 ] && echo "tree e2e: all checks passed"
exit $((failures > 0))
