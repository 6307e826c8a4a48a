// Reading the level files: JSON arrays of objects whose members hold integers as strings.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// A level value as C's atoi reads it: leading white space, an optional sign, then digits up
// to the first non-digit; no digits gives 0. Out-of-range values clamp to INT_MIN / INT_MAX.
int LevelValueToInt(std::string_view text);

// Limits far above any real level (a few hundred bytes, a dozen entries): a file beyond them
// is refused as a whole, so that no level costs more than a few milliseconds a frame.
constexpr size_t kMaxLevelFileBytes = 4 * 1024 * 1024;
constexpr size_t kMaxLevelEntries = 1000;  // array elements per file
// Every value read lies in this range, or the file is refused. It reaches far beyond the
// 1280 by 720 screen, and within it every computation of the rules stays defined: sums,
// squares and conversions between float and int cannot overflow, even after a whole level's
// worth of motion, and nothing placed far away reaches the screen by rounding.
constexpr int kMinLevelValue = -100000;
constexpr int kMaxLevelValue = 100000;

// Called once per record with the values of the requested keys, in the order of the keys.
using LevelRecordFn = std::function<void(std::span<const int> values)>;

// Parses a level file's text. When it can be used, calls `onRecord` for each element, in file
// order, and returns "": a key that is missing or whose value is not a string reads as 0.
// Otherwise calls nothing and returns why, to be written after the file's name and a colon ("is
// not a JSON array of entries", "entry 3: ...", entries counted from 0). The text is refused
// when it is not a JSON array, is larger than kMaxLevelFileBytes, has more than
// kMaxLevelEntries elements, has an element that is not an object, or holds a value of a
// requested key outside kMinLevelValue to kMaxLevelValue. Any text is survived: deep nesting,
// huge numbers, invalid UTF-8 and NUL bytes included.
std::string ReadLevelText(std::string_view text, std::span<const char* const> keys,
                          const LevelRecordFn& onRecord);

// As ReadLevelText; true when the text was used.
bool ReadLevelRecords(std::string_view text, std::span<const char* const> keys,
                      const LevelRecordFn& onRecord);

// Reads the resource file `fileName` through the engine's files and parses it as above. A file
// that is missing (only regular files are found), cannot be read or is refused logs "====" and then
// "<file>: <reason>" (the full path when the file was found), yields no records and returns false.
bool LoadLevelFile(const std::string& fileName, std::span<const char* const> keys,
                   const LevelRecordFn& onRecord);
