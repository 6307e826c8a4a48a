// Reading the level files: JSON arrays of objects whose members hold integers as strings.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// A level value as C's atoi reads it: leading white space, an optional sign, then digits up
// to the first non-digit; no digits gives 0. Out-of-range values clamp to INT_MIN / INT_MAX.
int LevelValueToInt(std::string_view text);

// Called once per record with the values of the requested keys, in the order of the keys.
using LevelRecordFn = std::function<void(std::span<const int> values)>;

// Parses a level file's text. When it is a JSON array, calls `onRecord` for each element that
// is an object, in file order, and returns true; other elements are skipped, and a key that is
// missing or whose value is not a string reads as 0. Otherwise returns false and calls nothing.
// Any text is survived: deep nesting, huge numbers, invalid UTF-8 and NUL bytes included.
bool ReadLevelRecords(std::string_view text, std::span<const char* const> keys,
                      const LevelRecordFn& onRecord);

// Reads the resource file `fileName` through the engine's files and parses it as above; a file
// that is missing or not a JSON array logs "====" and yields no records.
void LoadLevelFile(const std::string& fileName, std::span<const char* const> keys,
                   const LevelRecordFn& onRecord);
