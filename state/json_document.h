// RapidJSON's document and reader with a parse stack that is safe from its first push.
//
// RapidJSON 1.1.0 allocates its internal stack lazily and checks for room with
// `stackTop_ + size > stackEnd_`, which adds an offset to a null pointer on the first push of
// every parse: undefined behaviour, and Clang's -fsanitize=undefined stops on it. The stack is
// a template over its allocator, so giving the document and the reader an allocator type of
// our own lets us define that one check for it as room = end - top, which is defined for null
// pointers. Everything else is RapidJSON's own code.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/internal/stack.h>
#include <rapidjson/reader.h>

#include <cstddef>

namespace kirno_json {

// The C allocator RapidJSON uses by default, as a type of its own.
struct StackAllocator : rapidjson::CrtAllocator {};

}  // namespace kirno_json

template <>
template <typename T>
RAPIDJSON_FORCEINLINE void rapidjson::internal::Stack<kirno_json::StackAllocator>::Reserve(
    size_t count) {
    if (RAPIDJSON_UNLIKELY(static_cast<std::ptrdiff_t>(sizeof(T) * count) >
                           stackEnd_ - stackTop_)) {
        Expand<T>(count);
    }
}

namespace kirno_json {

using Document =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, StackAllocator>;
using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, StackAllocator>;

}  // namespace kirno_json
