#!/usr/bin/env bash
# Checks that the Gradle build and the native project agree, since no Gradle runs here:
# every kirno.* setting the app's build reads has its default in gradle.properties (the
# release key's excepted, which is never written there), every default that is a folder of
# the checkout is a relative path (from the repository's top folder), and every CMake variable
# the app's build passes is one the native project declares (or one of the NDK's).
#   android/checks/gradle-settings.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/app/build.gradle
properties=$here/gradle.properties
jni=$here/app/jni/CMakeLists.txt
fail=0

for name in $(grep -o "setting('kirno\.[A-Za-z0-9]*'\|folder('kirno\.[A-Za-z0-9]*'" "$build" |
    sed "s/.*('\(.*\)'/\1/" | sort -u); do
    case $name in kirno.release*) continue ;; esac
    value=$(sed -n "s/^$name=//p" "$properties")
    if [ -z "$value" ]; then
        echo "gradle settings: $name has no default in android/gradle.properties" >&2
        fail=1
    elif [[ $value != /usr/* && $value == /* ]]; then
        echo "gradle settings: $name=$value points outside the checkout" >&2
        fail=1
    fi
done
for variable in $(grep -o '"-D[A-Z0-9_]*=' "$build" | sed 's/"-D\(.*\)=/\1/') \
    $(grep -o "'-D[A-Z0-9_]*=" "$build" | sed "s/'-D\(.*\)=/\1/"); do
    case $variable in ANDROID_*) continue ;; esac
    if ! grep -qE "^(set|option)\($variable " "$jni"; then
        echo "gradle settings: the app's build passes -D$variable, which $jni does not declare" >&2
        fail=1
    fi
done
[ "$fail" -eq 0 ] && echo "gradle settings: the app's build and its native project agree"
exit "$fail"
