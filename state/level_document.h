// A level file's text read in two steps, for the readers that need the parsed document as well
// as the game's records (the editor's files, the linter). ReadLevelText is the two in a row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/json_document.h"
#include "state/level_loader.h"

// Why a level file of this many bytes is refused, as ReadLevelText says it.
std::string LevelFileTooLarge(std::uintmax_t bytes);

// The checks on the text as a whole (size, empty, NUL, JSON), parsing it into `doc`: "" when it
// parsed, otherwise why not, as ReadLevelText says it.
std::string ParseLevelText(std::string_view text, kirno_json::Document& doc);

// The records of a parsed level file, as ReadLevelText hands them on: `root` must be an array of
// at most kMaxLevelEntries objects whose requested values lie in the accepted range.
std::string ReadLevelEntries(const rapidjson::Value& root, std::span<const char* const> keys,
                             const LevelRecordFn& onRecord);
