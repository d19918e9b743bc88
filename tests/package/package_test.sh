#!/usr/bin/env bash
# The Debian package's checks, one step per call (ctest runs them as tests):
#   package_test.sh build    BUILD_DIR            make the .deb with CPack
#   package_test.sh lintian  BUILD_DIR            lintian reports no error
#   package_test.sh validate BUILD_DIR            appstreamcli and desktop-file-validate pass
#   package_test.sh unpacked BUILD_DIR VERSION    the programs run from the unpacked package
set -euo pipefail
step=$1
build=$2
version=${3:-}
packages=$build/package

deb() {
    local found=("$packages"/zelvars_*_amd64.deb)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || { echo "expected one zelvars_*_amd64.deb in $packages" >&2; exit 1; }
    echo "${found[0]}"
}

# The package unpacked into a fresh scratch folder, removed on exit.
unpack() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    dpkg-deb -x "$(deb)" "$scratch/root"
}

case $step in
build)
    rm -rf "$packages"
    (cd "$build" && cpack -G DEB > "$build/cpack.log") || { cat "$build/cpack.log" >&2; exit 1; }
    deb > /dev/null
    ;;
lintian)
    # Errors fail; warnings are shown for a person to read.
    lintian --fail-on error --tag-display-limit 0 "$(deb)"
    ;;
validate)
    unpack
    appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml
    desktop-file-validate "$scratch"/root/usr/share/applications/zelvars.desktop
    ;;
unpacked)
    unpack
    root=$scratch/root
    mkdir -p "$scratch/home"
    export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config
    export QT_QPA_PLATFORM=offscreen
    fail() { echo "FAIL: $*" >&2; exit 1; }

    # One version everywhere: the programs, the package, the metainfo.
    [ "$("$root/usr/bin/zelvars" --version)" = "zelvars $version" ] || fail "zelvars --version"
    [ "$("$root/usr/bin/zelvars-batch" --version)" = "zelvars-batch $version" ] || fail "zelvars-batch --version"
    [ "$(dpkg-deb -f "$(deb)" Version)" = "$version" ] || fail "the package's version"
    # The installed program exports what its printing module takes from it.
    LD_PRELOAD="$root/usr/lib/zelvars/bin/zelvars-printing.so" LD_BIND_NOW=1 "$root/usr/lib/zelvars/bin/zelvars" \
        --version > /dev/null || fail "the printing module does not bind in the program"
    grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's release"
    # The package's dependencies come from the programs' libraries.
    dpkg-deb -f "$(deb)" Depends | grep -q "libqt6widgets6" || fail "no library dependencies"
    # libxml2 is loaded when a character file is first read, not linked.
    dpkg-deb -f "$(deb)" Depends | grep -q "libxml2" || fail "no dependency on libxml2"

    # The program, from the unpacked folder, to its first paint. Its data must
    # be the package's own: the build folder is out of reach.
    before=$(ls -lR "$root/usr/lib/zelvars")
    ZELVARS_EXIT_AFTER_FIRST_PAINT=1 timeout 60 "$root/usr/bin/zelvars" || fail "zelvars did not reach its first paint"
    # Its store is the user's, even for root: the package's files stay as shipped.
    [ -f "$XDG_DATA_HOME/Zelvars/chardata.rsd" ] || fail "no character store in the user's folder"
    [ "$(ls -lR "$root/usr/lib/zelvars")" = "$before" ] || fail "the program changed the package's files"
    [ -f "$root/usr/lib/zelvars/Resources/guide/index.html" ] || fail "the guide is not in the package"

    # The batch generator, one character.
    timeout 60 "$root/usr/bin/zelvars-batch" --count 1 --seed 7 --date 1/1/27 --out "$scratch/out" > /dev/null ||
        fail "zelvars-batch"
    grep -q "<character_file>" "$scratch/out/character-0001.vcr3" || fail "no character file"
    # Record forms are drawn by the program it hands such runs to.
    timeout 60 "$root/usr/bin/zelvars-batch" --count 1 --seed 7 --date 1/1/27 --pdf --out "$scratch/pdf" > /dev/null ||
        fail "zelvars-batch --pdf"
    [ "$(head -c 5 "$scratch/pdf/character-0001.pdf")" = "%PDF-" ] || fail "no record form"
    ;;
*)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
