#!/usr/bin/env bash
# The manual page and --help must list the same options and the same exit codes, so that
# neither drifts when an option is added or a code changes.
#
#   packaging/check-manual.sh BINARY MANUAL_PAGE
set -euo pipefail
binary=$1
page=$2
[ -f "$page" ] || { echo "no manual page at $page"; exit 1; }
help=$("$binary" --help)

# --help: the long names at the start of the option lines, above the data folder's paragraph.
help_options=$(sed -n '/^Data folder:/q; s/^  \(-h,\)\{0,1\}\(--[a-z-]*\).*/\2/p' <<<"$help" | sort)
# The page: every long name on the line after a .TP in its OPTIONS section.
page_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g' |
  awk 'tp && /^\.B/ { for (i = 2; i <= NF; i++) if ($i ~ /^--/) print $i } { tp = /^\.TP/ }' |
  sort)
[ -n "$help_options" ] || { echo "no options found in --help"; exit 1; }
if [ "$help_options" != "$page_options" ]; then
  echo "--help and the manual page list different options:"
  diff <(echo "$help_options") <(echo "$page_options") | sed -n 's/^</  only in --help:/p; s/^>/  only in the page:/p'
  exit 1
fi

help_codes=$(sed -n '/^Exit codes:/,$ s/^  \([0-9]\+\)  .*/\1/p' <<<"$help")
page_codes=$(sed -n '/^\.SH "EXIT STATUS"/,/^\.SH /p' "$page" | awk 'tp && /^\.B [0-9]/ { print $2 } { tp = /^\.TP/ }')
[ -n "$help_codes" ] && [ "$help_codes" = "$page_codes" ] ||
  { echo "exit codes differ: --help $(echo $help_codes), the page $(echo $page_codes)"; exit 1; }
echo "manual page and --help agree: $(wc -l <<<"$help_options") options, codes $(echo $help_codes)"
