#!/usr/bin/env bash
# Fails naming every tracked C++ source that Debian's clang-format would change under the tree's
# .clang-format, with the first place in it. Mend one with `clang-format -i FILE`.
set -u
root=${1:?usage: check_format.sh REPO_ROOT}
cd "$root" || exit 2
format=$(command -v clang-format-14 || command -v clang-format) || {
    echo "no clang-format: ./run setup installs it"
    exit 2
}
# One process per batch of files: clang-format's start costs more than formatting a file.
# Each batch's places are written a line at a time, so that batches side by side do not mix them.
report=$(git ls-files -z -- '*.cpp' '*.hpp' '*.h' |
    xargs -0 -n 64 -P "$(nproc)" sh -c '"$0" --style=file --dry-run --Werror "$@" 2>&1 |
        grep --line-buffered -E "^[^ :]+:[0-9]+:[0-9]+: error:"' "$format" |
    sort -t: -k1,1 -u)
if [ -n "$report" ]; then
    echo "not formatted (clang-format -i FILE mends it):"
    echo "$report" | sed -E 's/: error: .*//; s/^/  /'
    exit 1
fi
echo "every source formatted"
