#!/usr/bin/env bash
# Writes a .tar.gz or .zip package again so that the same files always give the same bytes,
# whoever builds it, where and when (the conventions of Debian's reproducible builds):
#
#   packaging/normalise_archive.sh ARCHIVE SOURCE_DATE_EPOCH
#
# - entries in byte order of their names, folders before what they hold;
# - every entry owned by root (0:0), folders and programs with mode 0755, other files 0644,
#   whatever the umask of the build;
# - every entry dated SOURCE_DATE_EPOCH; a zip's DOS times in UTC, and none of the zip's extra
#   fields (Unix owners, further time stamps);
# - the .tar.gz as a GNU tar compressed by gzip -n (no name and no time in its header).
# GNU tar and gzip write the .tar.gz, Info-ZIP's zip the zips. CPack runs it after packaging
# (packaging/cpack_post_build.cmake).
set -euo pipefail
archive=$(realpath "$1")
epoch=$2
[[ "$epoch" =~ ^[0-9]+$ ]] || { echo "normalise_archive: no SOURCE_DATE_EPOCH"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-normalise.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
case "$archive" in
  *.tar.gz) tar -xzf "$archive" -C "$work/tree" ;;
  *.zip) (cd "$work/tree" && cmake -E tar xf "$archive") ;;
  *) echo "normalise_archive: neither .tar.gz nor .zip: $archive"; exit 1 ;;
esac

cd "$work/tree"
find . -type d -exec chmod 0755 {} +
find . -type f -perm /111 -exec chmod 0755 {} +
find . -type f ! -perm /111 -exec chmod 0644 {} +
find . -exec touch -h -d "@$epoch" {} +
export LC_ALL=C TZ=UTC0
case "$archive" in
  *.tar.gz)
    tar --create --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
        --mtime="@$epoch" --file=- -- * | gzip -9 -n >"$work/package"
    ;;
  *.zip)
    command -v zip >/dev/null ||
      { echo "normalise_archive: zip (Info-ZIP, package zip) writes the zips"; exit 1; }
    find . -mindepth 1 -printf '%P\n' | sort | zip -X -9 -q -@ "$work/package.zip"
    mv "$work/package.zip" "$work/package"
    ;;
esac
cat "$work/package" >"$archive"
