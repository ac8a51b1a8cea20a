#!/bin/bash
# The Debian package, built and installed as a player gets it: cpack makes it from the build
# folder, dpkg installs it into an empty root of its own, and the installed game runs headless
# from there for 120 frames, finding its data in the tree it was installed in (exit 0, the menu
# reached, no Error.log). The package's fields, its files (program, data set, desktop entry,
# metainfo, every icon size, man page) and the validators' verdict on the desktop entry and the
# metainfo are checked too.
# Arguments: the build folder.
. "$(dirname "$0")/common.sh"
build=$(realpath "$1")
app=com.hollowfern.Calvora
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# cpack builds into a folder of its own, so a package already in the build folder is left alone.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack exited with $?"; }
debs=("$work"/package/calvora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single calvora_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = calvora ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# Every library the program links comes from a named package, and every package named exists on
# this machine (the game runs against these very libraries below).
depends=$(field Depends)
for needed in libsdl2-2.0-0 libvorbisfile3 libpng16-16 libjpeg62-turbo libgl1 libegl1; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends lacks $needed: $depends"
done
IFS=',' read -ra alternatives <<< "$depends"
for alternative in "${alternatives[@]}"; do
  found=""
  IFS='|' read -ra choices <<< "$alternative"
  for choice in "${choices[@]}"; do
    name=$(echo "$choice" | sed 's/(.*//; s/ //g')
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && found=1
  done
  [ -n "$found" ] || fail "no installed package satisfies '$alternative'"
done

# An empty root with a dpkg database of its own; the dependencies are this machine's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$deb" \
  > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i exited with $?"; }
status=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' calvora)
[ "$status" = "install ok installed" ] || fail "calvora is '$status' in the new root"

prefix="$root/usr"
for file in bin/calvora share/calvora/Languages/English/Language.txt \
            share/calvora/Branding/GameLogo.png share/calvora/screenshots/Menu.png \
            share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
            share/man/man6/calvora.6; do
  [ -s "$prefix/$file" ] || fail "the package lacks /usr/$file"
done
for part in Branding Languages Textures Paths Samples; do
  [ -n "$(ls -A "$prefix/share/calvora/$part" 2>/dev/null)" ] ||
    fail "the package lacks the data folder /usr/share/calvora/$part"
  [ ! -e "$prefix/bin/$part" ] || fail "/usr/bin/$part: data beside the installed program"
done
png=$(printf '\211PNG\r\n\032\n')
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ "$(head -c 8 "$icon" 2>/dev/null)" = "$png" ] || fail "no PNG icon of $size x $size"
  # The PNG header holds the width and height as big-endian 32-bit numbers at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
  [ "$dims" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "the $size x $size icon measures$dims"
done
grep -qx "Icon=$app" "$prefix/share/applications/$app.desktop" || fail "the entry names another icon"

desktop-file-validate "$prefix/share/applications/$app.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" > "$work/as.log" 2>&1 ||
  { cat "$work/as.log" >&2; fail "appstreamcli refused the metainfo"; }
man --warnings -l "$prefix/share/man/man6/calvora.6" > /dev/null 2> "$work/man.log" || true
[ ! -s "$work/man.log" ] || fail "the man page: $(cat "$work/man.log")"

# The installed game, run from the new root's bin folder with nothing of the build in reach.
CALVORA_TRACE_SCREENS="$work/trace" "$prefix/bin/calvora" --headless --frames 120 \
  --fixed-step 0.05 2> "$work/err" || fail "the installed game exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the installed game printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the installed game: $(cat "$save/Error.log")"
expect_line "$work/trace" "120 Menu - quit"
echo "ok"
