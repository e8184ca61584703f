# Shared by scripts/setup and scripts/cross-deps/*: fetching Debian source packages and the
# folder that the cross-built libraries are installed into.

# Where cross-built static libraries live (lib/, include/, lib/pkgconfig/), shared by every
# clone on the machine; cmake/Dependencies.cmake reads the same variable.
QUILL_CROSS_PREFIX=${QUILL_CROSS_PREFIX:-/opt/quillopade/i686}
QUILL_CROSS_HOST=i686-w64-mingw32

# fetch_source_package PKG: unpacks Debian's source package PKG into a fresh temporary folder
# and prints the unpacked tree's path. It needs a deb-src entry, which scripts/setup adds.
fetch_source_package() {
  local pkg=$1 tmp tree
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/quill-src-$pkg.XXXXXX")
  if ! (cd "$tmp" && apt-get source -qq "$pkg") >"$tmp/apt-get.log" 2>&1; then
    if ! { apt-get update -qq && (cd "$tmp" && apt-get source -qq "$pkg"); } >>"$tmp/apt-get.log" 2>&1; then
      # A mirror may serve the upstream tarball but not Debian's packaging of it (seen with
      # pixman's diff.gz); the upstream source builds the library just as well.
      if ! fetch_upstream_tarball "$pkg" "$tmp"; then
        echo "setup: 'apt-get source $pkg' failed (it needs a deb-src entry):" >&2
        cat "$tmp/apt-get.log" >&2
        return 1
      fi
    fi
  fi
  tree=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  echo "$tree"
}

# fetch_upstream_tarball PKG DIR: fetches only PKG's upstream tarball into DIR and unpacks it.
fetch_upstream_tarball() {
  local pkg=$1 dir=$2 tarball
  find "$dir" -mindepth 1 -maxdepth 1 ! -name apt-get.log -exec rm -rf {} +
  (cd "$dir" && apt-get source -qq --tar-only "$pkg") >>"$dir/apt-get.log" 2>&1 || return 1
  tarball=$(find "$dir" -maxdepth 1 -name "${pkg}_*.orig.tar.*" | head -n 1)
  [ -n "$tarball" ] && tar -xf "$tarball" -C "$dir"
}

# A cross-built library's stamp records what built it: the hash of its script and the stamps of
# the libraries it builds on. A script whose flags or steps change thus rebuilds its library
# (and those built on it) at the next setup, and an unchanged one returns at once.
cross_stamp() {
  local script=$1 dep
  shift
  sha256sum <"$script" | cut -d ' ' -f 1
  for dep in "$@"; do cat "$QUILL_CROSS_PREFIX/share/quillopade/built/$dep" 2>/dev/null; done
}

# cross_dep_current NAME SCRIPT [DEPENDS...]: true when NAME was installed by this SCRIPT over
# the present builds of DEPENDS.
cross_dep_current() {
  local name=$1 stamp="$QUILL_CROSS_PREFIX/share/quillopade/built/$1"
  shift
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(cross_stamp "$@")" ]
}

# cross_dep_install NAME STAGE SCRIPT [DEPENDS...]: moves what `make install DESTDIR=STAGE` put
# in STAGE into the prefix, which other clones' builds may be reading meanwhile: each file is
# copied beside its place and renamed over it, so a compiler or linker sees the old file or the
# new one, never a part. The stamp is written last, so an interrupted install is done again.
cross_dep_install() {
  local name=$1 stage=$2 rel
  shift 2
  (cd "$stage$QUILL_CROSS_PREFIX" && find . ! -type d) | while IFS= read -r rel; do
    mkdir -p "$(dirname "$QUILL_CROSS_PREFIX/$rel")"
    cp -P "$stage$QUILL_CROSS_PREFIX/$rel" "$QUILL_CROSS_PREFIX/$rel.quill-new"
    mv -f "$QUILL_CROSS_PREFIX/$rel.quill-new" "$QUILL_CROSS_PREFIX/$rel"
  done
  mkdir -p "$QUILL_CROSS_PREFIX/share/quillopade/built"
  cross_stamp "$@" >"$QUILL_CROSS_PREFIX/share/quillopade/built/$name.quill-new"
  mv -f "$QUILL_CROSS_PREFIX/share/quillopade/built/$name.quill-new" \
    "$QUILL_CROSS_PREFIX/share/quillopade/built/$name"
}
