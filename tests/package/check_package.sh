#!/usr/bin/env bash
# check_package.sh SOURCE_DIR QUIT_HELPER: builds the Debian package from a
# copy of SOURCE_DIR (so the work tree stays clean), runs lintian on it,
# unpacks it, checks that every file is in place, and starts the unpacked
# program offscreen with QUIT_HELPER preloaded to open the file dialog and quit:
# the dialog must show the stories and offer them in its side bar.
set -euo pipefail
source_dir=$(realpath "$1")
quit_helper=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$work/home/.local/share XDG_STATE_HOME=$work/home/.local/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The files git would commit, new ones included; build folders stay behind.
mkdir "$work/src"
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$work/src"
else
    tar -C "$source_dir" --exclude='./build*' -cf - . | tar -xf - -C "$work/src"
fi

# A clean copy for the source package, before the binary build adds to the tree.
version=$(cd "$work/src" && dpkg-parsechangelog -S Version)
mkdir "$work/source"
cp -a "$work/src" "$work/source/yarnspin-$version"

echo "== dpkg-buildpackage"
if ! (cd "$work/src" && dpkg-buildpackage -b -us -uc -j4) >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log"
    fail "dpkg-buildpackage"
fi
arch=$(dpkg --print-architecture)
deb=$work/yarnspin_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"

echo "== lintian"
lintian --info --display-info --fail-on error,warning "$work/yarnspin_${version}_${arch}.changes" ||
    fail "lintian"

echo "== source package"
(cd "$work/source" && dpkg-source -b "yarnspin-$version") >"$work/source.log" 2>&1 || {
    tail -n 20 "$work/source.log"
    fail "dpkg-source"
}
lintian --info --display-info --fail-on error,warning "$work/source/yarnspin_${version}.dsc" ||
    fail "lintian on the source package"

echo "== contents"
root=$work/root
dpkg-deb -x "$deb" "$root"
app=org.yarnspin.Yarnspin
stories=/usr/share/games/yarnspin/stories
expected=(
    usr/games/yarnspin
    usr/share/applications/$app.desktop
    usr/share/metainfo/$app.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$app.svg
    usr/share/man/man6/yarnspin.6.gz
    usr/share/doc/yarnspin/copyright
    usr/share/doc/yarnspin/changelog.gz
    usr/share/doc/yarnspin/README.md.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for story in "$source_dir"/stories/*.yrn; do
    expected+=("${stories#/}/$(basename "$story")")
done
for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || fail "missing /$path"
done
[ -x "$root/usr/games/yarnspin" ] || fail "/usr/games/yarnspin is not executable"
for dir in usr/bin usr/local usr/share/yarnspin; do
    [ ! -e "$root/$dir" ] || fail "/$dir should not be in a game's package"
done
grep -qx "Path=$stories" "$root/usr/share/applications/$app.desktop" ||
    fail "the desktop entry does not start in $stories"
zcat "$root/usr/share/man/man6/yarnspin.6.gz" | grep -qx "\.I $stories" ||
    fail "the manual does not name $stories"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

echo "== start"
# Started as the desktop entry does: in the stories folder.
output=$(cd "$root$stories" && QT_QPA_PLATFORM=offscreen LD_PRELOAD=$quit_helper \
    timeout 30 "$root/usr/games/yarnspin" 2>"$work/stderr") || {
    cat "$work/stderr"
    fail "the unpacked program ended with $?: $output"
}
echo "$output"
grep -qxF "place: $root$stories" <<<"$output" || fail "the side bar does not offer the stories"
wanted=$(printf 'shown: Yarnspin, by Pendlewick\ndialog: %s\nquit' "$root$stories")
[ "$(grep -v '^place: \|^look in: ' <<<"$output")" = "$wanted" ] || fail "expected:"$'\n'"$wanted"

echo "== in French, German and Spanish"
# Qt's own texts come from the translations the package recommends, the game's
# from the program itself.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-translations-l10n ||
    fail "the package does not recommend qt6-translations-l10n"
for case in "de_DE|Suchen in:|Yarnspin, von Pendlewick" "fr_FR|Voir dans :|Yarnspin, par Pendlewick" \
    "es_ES|Ver en:|Yarnspin, de Pendlewick"; do
    IFS='|' read -r locale look_in title <<<"$case"
    output=$(cd "$root$stories" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=$locale.UTF-8 \
        QT_QPA_PLATFORM=offscreen LD_PRELOAD=$quit_helper \
        timeout 30 "$root/usr/games/yarnspin" 2>"$work/stderr") || {
        cat "$work/stderr"
        fail "the unpacked program ended with $? under $locale: $output"
    }
    grep -qxF "look in: $look_in" <<<"$output" || fail "the file dialog is not in $locale: $output"
    grep -qxF "shown: $title" <<<"$output" || fail "the title is not in $locale: $output"
    lang=${locale%_*}
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=." "$root/usr/share/applications/$app.desktop" ||
            fail "the desktop entry has no $key[$lang]"
    done
done
echo "PASS"
