#!/usr/bin/env bash
# package-resources.sh RESOURCES_DIR WORK_DIR
# Packages the Android app's manifest, its resources, the launcher icon and the game's
# resources (the APK's assets) into a resource-only APK with aapt, as the Android build's own
# packaging would, then reads the package back and checks what a phone sees of it: the name,
# the launcher activity, the landscape screen, the icon and the game's files in the assets.
set -euo pipefail
resources=$1
work=$2
here=$(cd "$(dirname "$0")/.." && pwd)
framework=${KIRNO_ANDROID_FRAMEWORK:-/usr/share/android-framework-res/framework-res.apk}

rm -rf "$work"
mkdir -p "$work/res/mipmap-xxxhdpi"
cp "$resources/icon192.png" "$work/res/mipmap-xxxhdpi/ic_launcher.png"
# The Gradle build takes the package name from the module's namespace and writes it into the
# manifest it merges; aapt reads it from the manifest, so the check adds it the same way.
namespace=$(sed -n "s/^ *namespace '\(.*\)'/\1/p" "$here/app/build.gradle")
sed "s|<manifest |<manifest package=\"$namespace\" |" "$here/app/src/main/AndroidManifest.xml" \
    >"$work/AndroidManifest.xml"

aapt package -f -M "$work/AndroidManifest.xml" -S "$here/app/src/main/res" -S "$work/res" \
    --auto-add-overlay -I "$framework" -A "$resources" -F "$work/kirno-resources.apk"

badging=$(aapt dump badging "$work/kirno-resources.apk")
contents=$(aapt list "$work/kirno-resources.apk")
fail=0
expect() {
    if ! grep -qF -- "$2" <<<"$1"; then
        echo "android check: expected to find: $2" >&2
        fail=1
    fi
}
expect "$badging" "package: name='$namespace'"
expect "$badging" "application-label:'KIRNO'"
expect "$badging" "launchable-activity: name='$namespace.KirnoActivity'"
expect "$badging" "uses-feature: name='android.hardware.screen.landscape'"
expect "$badging" "application: label='KIRNO' icon='res/mipmap-xxxhdpi-v4/ic_launcher.png'"
for name in bg.png guanka1.json map24.json game.mp3; do
    expect "$contents" "assets/$name"
done
[ "$fail" -eq 0 ] && echo "android check: $(wc -l <<<"$contents") files packaged in $work/kirno-resources.apk"
exit "$fail"
