#!/usr/bin/env bash
# Reads the WebView package back and checks what a phone sees of it:
#   android/checks/apk.sh APK SITE_DIR WORK_DIR
# - its signature verifies, and the same package with one asset changed after signing does not;
# - its badging: the package name, label, launchable activity, landscape screen, version, the
#   minimum and target SDK, and not one permission;
# - its assets are exactly the site's files, byte for byte (unpacked into WORK_DIR/assets, where
#   the WebView stand-in serves them from);
# - every framework class, method and field its bytecode uses is in Android 6.0's android.jar
#   with that signature, and every call passes registers of the declared types; a copy of the
#   activity with one call's signature planted wrong fails that check, and so does one that
#   passes a string for a WebView;
# - a second build with the same debug key makes the same package, byte for byte, and one
#   with the release key the environment names is signed with that key.
set -euo pipefail

apk=$(realpath "${1:?usage: apk.sh APK SITE_DIR WORK_DIR}")
site=$(realpath "${2:?usage: apk.sh APK SITE_DIR WORK_DIR}")
work=$(realpath -m "${3:?usage: apk.sh APK SITE_DIR WORK_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rm -rf "$work/assets" "$work/tampered"
mkdir -p "$work/assets" "$work/tampered"

fail=0
problem() {
    echo "apk check: $*" >&2
    fail=1
}

# The signature, and a package changed after signing.
apksigner verify "$apk" || problem "the signature of $apk does not verify"
# Android 11 and later install a package for API level 30 or more only with its uncompressed
# entries (resources.arsc among them) on 4-byte boundaries.
zipalign -c 4 "$apk" || problem "$apk is not aligned"
cp "$apk" "$work/tampered/kirno.apk"
printf '<!-- changed -->' >"$work/tampered/index.html"
(cd "$work/tampered" && mkdir -p assets && mv index.html assets/ &&
    zip -q kirno.apk assets/index.html)
if apksigner verify "$work/tampered/kirno.apk" >/dev/null 2>&1; then
    problem "a package with a changed asset still verifies"
fi

# What the launcher and the store read from the manifest.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
badging=$(aapt2 dump badging "$apk")
expect() {
    grep -qxF -- "$1" <<<"$badging" || problem "the badging has no line: $1"
}
expect "package: name='games.kirno.web' versionCode='$(awk -F. '{ print $1 * 10000 + $2 * 100 + $3 }' <<<"$version")' versionName='$version' platformBuildVersionName='10.0.0' platformBuildVersionCode='' compileSdkVersion='29' compileSdkVersionCodename='10.0.0'"
expect "application-label:'KIRNO'"
expect "launchable-activity: name='games.kirno.web.WebActivity'  label='KIRNO' icon=''"
expect "  uses-feature: name='android.hardware.screen.landscape'"
expect "sdkVersion:'23'"
expect "targetSdkVersion:'35'"
expect "application: label='KIRNO' icon='res/mipmap-anydpi-v26/ic_launcher.xml'"
if grep -q "permission" <<<"$badging"; then
    problem "the package asks for permissions: $(grep permission <<<"$badging" | tr '\n' ' ')"
fi
# The landscape screen is the activity's (the badging names only the feature it implies).
aapt2 dump xmltree --file AndroidManifest.xml "$apk" | grep -q 'screenOrientation.*=6$' ||
    problem "the activity is not sensorLandscape (6)"

# The assets, against the site.
unzip -q "$apk" 'assets/*' -d "$work"
if ! diff -r "$site" "$work/assets" >"$work/assets.diff"; then
    problem "the package's assets differ from the site's files: $(head -n 5 "$work/assets.diff")"
fi

# The framework calls, and a planted wrong signature.
jar=$("$here/android-jar.sh" "$(dirname "$work")/android-jar")
classpath=/usr/share/java/dexlib2.jar:/usr/share/java/guava.jar
unzip -q -o "$apk" classes.dex -d "$work"
java -cp "$classpath" "$here/FrameworkCalls.java" "$work/classes.dex" "$jar" ||
    problem "the bytecode uses what Android 6.0 does not have"
# plant WHAT SED_SCRIPT EXPECTED: the activity changed by SED_SCRIPT must fail the check with
# a line holding EXPECTED.
plant() {
    rm -rf "$work/planted"
    mkdir -p "$work/planted"
    cp -r "$root/android/webview/smali" "$work/planted/"
    sed -i "$2" "$work/planted/smali/games/kirno/web/WebActivity.smali"
    smali assemble --api 23 -o "$work/planted/classes.dex" "$work/planted/smali"
    if java -cp "$classpath" "$here/FrameworkCalls.java" "$work/planted/classes.dex" "$jar" \
        2>"$work/planted/check.log"; then
        problem "$1 passed the framework check"
    elif ! grep -qF -- "$3" "$work/planted/check.log"; then
        problem "the framework check failed on $1 without naming it: $(cat "$work/planted/check.log")"
    fi
}
plant "a call with a wrong signature" \
    's/WebSettings;->setDomStorageEnabled(Z)V/WebSettings;->setDomStorageEnabled(I)V/' \
    'android/webkit/WebSettings.setDomStorageEnabled(I)V'
plant "a string passed for a WebView" \
    's/invoke-virtual {v0}, Landroid\/webkit\/WebView;->onPause()V/invoke-virtual {v1}, Landroid\/webkit\/WebView;->onPause()V/' \
    'WebActivity.onPause: invoke-virtual passes (Reference,Ljava/lang/String;) as Landroid/webkit/WebView;'

# The same sources and key make the same package, byte for byte.
if [ -f "$(dirname "$apk")/debug.keystore" ]; then
    rm -rf "$work/again"
    mkdir -p "$work/again"
    cp "$(dirname "$apk")/debug.keystore" "$work/again/"
    env -u KIRNO_RELEASE_KEYSTORE "$root/android/webview/build-apk.sh" "$site" "$work/again" >/dev/null
    cmp -s "$apk" "$work/again/$(basename "$apk")" ||
        problem "a second build with the same key made another package"
fi

# The release key named by the environment signs the package in its place.
rm -rf "$work/release"
mkdir -p "$work/release"
keytool -genkeypair -keystore "$work/release/release.keystore" -storetype PKCS12 \
    -storepass release-store -keypass release-store -alias kirno-release -keyalg RSA \
    -keysize 2048 -validity 1 -dname "CN=KIRNO release check" 2>/dev/null
KIRNO_RELEASE_KEYSTORE=$work/release/release.keystore KIRNO_RELEASE_KEY_ALIAS=kirno-release \
    KIRNO_RELEASE_KEYSTORE_PASSWORD=release-store KIRNO_RELEASE_KEY_PASSWORD=release-store \
    "$root/android/webview/build-apk.sh" "$site" "$work/release/out" >/dev/null
apksigner verify --print-certs "$work/release/out/kirno-$version.apk" |
    grep -q "Signer #1 certificate DN: CN=KIRNO release check" ||
    problem "the package built with KIRNO_RELEASE_KEYSTORE is not signed with that key"
if [ -e "$work/release/out/debug.keystore" ]; then
    problem "a release build made a debug key"
fi

[ "$fail" -eq 0 ] && echo "apk check: $apk is signed, landscape, asks for no permission and holds" \
    "the site's $(find "$site" -type f | wc -l) files"
exit "$fail"
