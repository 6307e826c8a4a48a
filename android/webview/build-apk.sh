#!/usr/bin/env bash
# Builds the Android package of the browser build: the site as the package's assets, shown by
# one activity in a WebView (smali/, assembled by smali), the manifest and the launcher icon
# linked by aapt2 against Android's framework resources, aligned by zipalign and signed by
# apksigner.
#   android/webview/build-apk.sh SITE_DIR OUT_DIR
# writes OUT_DIR/kirno-VERSION.apk (VERSION from debian/changelog). It is signed with the
# release key when KIRNO_RELEASE_KEYSTORE names a keystore (KIRNO_RELEASE_KEY_ALIAS,
# KIRNO_RELEASE_KEYSTORE_PASSWORD and KIRNO_RELEASE_KEY_PASSWORD give its alias and
# passwords), and otherwise with a debug key made once in OUT_DIR/debug.keystore.
set -euo pipefail

site=$(realpath "${1:?usage: build-apk.sh SITE_DIR OUT_DIR}")
out=$(realpath -m "${2:?usage: build-apk.sh SITE_DIR OUT_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
framework=${KIRNO_ANDROID_FRAMEWORK:-/usr/share/android-framework-res/framework-res.apk}
# Android 6.0: the oldest Android whose WebView (updated through the store up to version 106)
# runs the game's WebAssembly and IndexedDB; the checks hold the activity's calls to its
# android.jar. 35 is the level the store asks of new packages.
min_sdk=23
target_sdk=35

for file in index.html kirno.js kirno.wasm kirno.data icon192.png; do
    if [ ! -f "$site/$file" ]; then
        echo "build-apk: $site has no $file: build the site first (make web)" >&2
        exit 1
    fi
done

# The project's version, MAJOR.MINOR.PATCH, is the package's versionName; its versionCode
# counts MAJOR*10000 + MINOR*100 + PATCH, so every later version has a larger one.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if ! [[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || [ "${BASH_REMATCH[2]}" -gt 99 ] ||
    [ "${BASH_REMATCH[3]}" -gt 99 ]; then
    echo "build-apk: the version \"$version\" in debian/changelog is not MAJOR.MINOR.PATCH" \
        "with MINOR and PATCH below 100" >&2
    exit 1
fi
version_code=$((BASH_REMATCH[1] * 10000 + BASH_REMATCH[2] * 100 + BASH_REMATCH[3]))

work=$out/work
rm -rf "$work"
mkdir -p "$work/res/drawable-xxxhdpi" "$work/compiled"

# The asset generator's 192-pixel icon is 48 dp at the densest screens; Android scales it for
# the others. The label is the native project's own string.
cp "$site/icon192.png" "$work/res/drawable-xxxhdpi/kirno_icon.png"
aapt2 compile --dir "$here/res" -o "$work/compiled/webview.zip"
aapt2 compile --dir "$root/android/app/src/main/res" -o "$work/compiled/strings.zip"
aapt2 compile --dir "$work/res" -o "$work/compiled/icon.zip"
aapt2 link -o "$work/unaligned.apk" -I "$framework" --manifest "$here/AndroidManifest.xml" \
    --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
    --version-code "$version_code" --version-name "$version" \
    -A "$site" "$work/compiled/webview.zip" "$work/compiled/strings.zip" \
    "$work/compiled/icon.zip"

smali assemble --api "$min_sdk" -o "$work/classes.dex" "$here/smali"
# Dated as aapt2 dates the other entries, so that the same sources make the same package.
touch -d '1980-01-01 00:00:00 UTC' "$work/classes.dex"
(cd "$work" && TZ=UTC zip -q -X unaligned.apk classes.dex)
zipalign -f 4 "$work/unaligned.apk" "$work/aligned.apk"

if [ -n "${KIRNO_RELEASE_KEYSTORE:-}" ]; then
    for name in KIRNO_RELEASE_KEY_ALIAS KIRNO_RELEASE_KEYSTORE_PASSWORD KIRNO_RELEASE_KEY_PASSWORD; do
        if [ -z "${!name:-}" ]; then
            echo "build-apk: KIRNO_RELEASE_KEYSTORE is set, so $name must be too" >&2
            exit 1
        fi
    done
    signing=(--ks "$KIRNO_RELEASE_KEYSTORE" --ks-key-alias "$KIRNO_RELEASE_KEY_ALIAS"
        --ks-pass env:KIRNO_RELEASE_KEYSTORE_PASSWORD --key-pass env:KIRNO_RELEASE_KEY_PASSWORD)
else
    # A key for this build folder only: a phone takes an update only with the key it first
    # installed, so it is made once and kept until the folder goes.
    keystore=$out/debug.keystore
    if [ ! -f "$keystore" ]; then
        keytool -genkeypair -keystore "$keystore" -storetype PKCS12 -storepass android \
            -alias kirno-debug -keyalg RSA -keysize 2048 -validity 10000 \
            -dname "CN=KIRNO debug" 2>/dev/null
    fi
    signing=(--ks "$keystore" --ks-key-alias kirno-debug --ks-pass pass:android
        --key-pass pass:android)
fi
apk=$out/kirno-$version.apk
apksigner sign "${signing[@]}" --min-sdk-version "$min_sdk" --out "$apk" "$work/aligned.apk"
rm -f "$apk.idsig"
echo "build-apk: $apk (versionCode $version_code, minSdk $min_sdk, targetSdk $target_sdk)"
