#!/usr/bin/env bash
# man_page_breaks_test.sh PAGE [PHRASE...]: renders the manual page with man at every width from
# 60 to 120 columns and fails on a break that the reader would take for part of the text: a
# hyphen the formatter put in to split a word (a word that ends a line in a hyphen and, joined
# with the next line's first word, is not a word of the page; in UTF-8 the formatter's own
# hyphen is U+2010, the page's are "-"), or a PHRASE (a text the program itself
# shows, say) split over two lines. The words of the page are its rendering at a width where
# nothing needs to break. man's own complaints fail it too.
set -euo pipefail
page=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {
  LC_ALL=C.UTF-8 MANWIDTH=$1 man -l "$page" >"$work/out" 2>"$work/err"
  if [ -s "$work/err" ]; then
    echo "man complains at $1 columns:" >&2
    cat "$work/err" >&2
    return 1
  fi
}

render 2000
# Each line's text with its runs of spaces as one, as the words stand in the page.
tr -s ' ' <"$work/out" >"$work/words"

failed=0
for width in $(seq 60 120); do
  render "$width" || { failed=1; continue; }
  # Every line that ends in a hyphen, with the first word of the next line.
  while IFS=$'\t' read -r last next; do
    if ! grep -qF -- "$last$next" "$work/words"; then
      echo "$width columns: \"$last\" broken from \"$next\", with a hyphen the page does not have" >&2
      failed=1
    fi
  done < <(awk '{ if (previous != "") { print previous "\t" $1 } previous = "" }
                $NF ~ /(-|\xe2\x80\x90)$/ { previous = $NF }' "$work/out")
  flat=$(tr -s ' ' <"$work/out")
  for phrase in "$@"; do
    if ! grep -qF -- "$phrase" <<<"$flat"; then
      echo "$width columns: \"$phrase\" is not on one line" >&2
      failed=1
    fi
  done
done
exit "$failed"
