#!/usr/bin/env bash
# Fetches Android 6.0's android.jar (API 23, the package's minimum) into DIR once and prints its
# path. Debian carries it only in its unstable suite, as libandroid-23-java: the package is
# downloaded with `apt-get download` through a private apt configuration in DIR/apt and
# unpacked there, never installed; the machine's apt sources stay as they are.
#   android/checks/android-jar.sh DIR
set -euo pipefail

dir=$(realpath -m "${1:?usage: android-jar.sh DIR}")
jar=$dir/android-23.jar
if [ -f "$jar" ]; then
    echo "$jar"
    exit 0
fi
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
    "$dir/download"

# The Debian mirror the machine installs from (deb822 and one-line files alike).
mirror=$(
    {
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs: *//p' | tr ' ' '\n'
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk '/^deb / { for (i = 2; i <= NF; ++i) if ($i !~ /^\[/) { print $i; break } }'
    } | grep -E "/debian/?$" | head -n 1 || true
)
if [ -z "$mirror" ]; then
    echo "android-jar: the machine's apt sources name no Debian mirror to fetch" \
        "libandroid-23-java from" >&2
    exit 1
fi
cat >"$apt_dir/sources.list.d/unstable.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: unstable
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
: >"$apt_dir/sources.list"
apt_opts=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o Acquire::Languages=none
    # As root apt cannot hand the download to its unprivileged user in this folder.
    -o APT::Sandbox::User=root
)
echo "android-jar: fetching Debian unstable's package lists into $apt_dir" >&2
apt-get "${apt_opts[@]}" update -qq
(cd "$dir/download" && rm -f ./*.deb && apt-get "${apt_opts[@]}" download -qq libandroid-23-java)
deb=$(find "$dir/download" -name 'libandroid-23-java_*.deb' | head -n 1)
dpkg-deb --fsys-tarfile "$deb" | tar -x -O ./usr/share/java/com.android.android-23.jar >"$jar.part"
mv "$jar.part" "$jar"
echo "$jar"
