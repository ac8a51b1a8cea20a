#!/bin/sh
# system_headers.sh SOURCE_ROOT -- only the platform layer talks to the operating system: no file
# of Source/ outside Source/Platform, and none of Tools/, includes SDL, OpenGL, EGL or POSIX
# headers. (Which of the game's own headers a layer may include is settled by the build: each
# layer's library exposes only its own include folder.)
set -eu
root=$1
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|GL/|EGL/|KHR/|unistd\.h|sys/|dirent\.h|fcntl\.h|pwd\.h|dlfcn\.h|pthread\.h|signal\.h|poll\.h|termios\.h)'
found=$(cd "$root" && grep -rnE "$pattern" Source Tools --include='*.cpp' --include='*.h' |
  grep -v '^Source/Platform/' || true)
if [ -n "$found" ]; then
  echo "system headers outside the platform layer:" >&2
  echo "$found" >&2
  exit 1
fi
