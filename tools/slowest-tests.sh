#!/bin/bash
# Prints the ten slowest tests of a ctest run from its log (ctest --output-log FILE), then the
# run's closing summary again, so that the run still ends on ctest's own last lines.
set -eu
log="${1:?usage: slowest-tests.sh CTEST_LOG}"
[ -f "$log" ] || exit 0
echo
echo "The slowest ten tests:"
sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$log" | sort -rn |
    awk 'NR <= 10 { printf "  %8.2f s  %s\n", $1, $2 }'
echo
grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || true
