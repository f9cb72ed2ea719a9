#!/usr/bin/env bash
# Every parameterised test case has a readable name: CTest names the cases by their printed
# parameter, so a case without a PrintTo (raw bytes) or one that prints control characters makes
# names nobody can read or type. Arguments: <knotrush path> <source dir>.
set -euo pipefail
build=$(dirname "$1")
shopt -s nullglob
programs=("$build"/test_*)
[ ${#programs[@]} -gt 0 ] || { echo "no test programs beside $1"; exit 1; }
bad=0
for program in "${programs[@]}"; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  list=$("$program" --gtest_list_tests)
  if grep -E -- '-byte object <' <<<"$list"; then
    echo "${program##*/}: a parameter prints as raw bytes; give its type a PrintTo"
    bad=1
  fi
  if LC_ALL=C grep -n $'[\x01-\x08\x0b-\x1f\x7f]' <<<"$list"; then
    echo "${program##*/}: a parameter prints control characters; escape them in its PrintTo"
    bad=1
  fi
done
[ $bad -eq 0 ] && echo ok
exit $bad
