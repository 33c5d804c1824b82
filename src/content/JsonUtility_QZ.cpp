/*
 * Turns dynamic JSON values into log text and writes the warnings for failed reads in the header's
 * GetData template. A failing read there first calls the Warn method for its reason, then
 * LogFailure, which names the wanted type and key and has DumpLog print all of the data. TypeName
 * supplies the type words for warnings and dump lines alike. No state is kept between calls.
 */
#include "content/JsonUtility_QZ.h"

#include <vector>

#include "engine/base/Log.h"

namespace {

// A scalar as it reads in a dump line; collections give their size, their elements follow on lines of their own.
std::string ValueText(const nlohmann::json& value) {
    // Text goes out raw, without the quotes and escapes dump() would add. A null becomes empty, so
    // it reads "[] null", while the text "null" reads "[null] string".
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_null()) return "";
    if (value.is_structured()) return std::to_string(value.size()) + " items";
    return value.dump();
}

std::string TypeText(const nlohmann::json& value) { return value.is_null() ? "null" : JsonUtility_QZ::TypeName(value); }

} // namespace

std::string JsonUtility_QZ::TypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "bool";
    case nlohmann::json::value_t::number_integer:
        return "int64";
    // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and is still
    // called int64; only values above 9223372036854775807 are named uint64.
    case nlohmann::json::value_t::number_unsigned:
        return value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? "uint64"
                   : "int64";
    case nlohmann::json::value_t::number_float:
        return "double";
    case nlohmann::json::value_t::string:
        return "string";
    case nlohmann::json::value_t::array:
        return "list";
    case nlohmann::json::value_t::object:
        return "dictionary";
    case nlohmann::json::value_t::binary:
        return "binary";
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "discarded";
}

// A key whose value is null still counts as present. Data that is no dictionary gives false as
// well, but leaves a warning.
bool JsonUtility_QZ::IsKeyData(const nlohmann::json& data, const std::string& key) {
    if (!data.is_object()) {
        engine::Log::Warning("JsonUtility#GetData fail type= key=[" + key + "] e=data is a " + TypeName(data) +
                             ", not a dictionary");
        return false;
    }
    return data.contains(key);
}

void JsonUtility_QZ::DumpLog(const nlohmann::json& collection, const std::string& indent) {
    // Walked with a stack of its own: a document can nest deeper than the call stack goes.
    struct Level {
        const nlohmann::json* collection;
        std::string indent;
        nlohmann::json::const_iterator next;
        std::size_t index = 0;
    };
    const auto startLine = [](const std::string& in) {
        engine::Log::Info(
            in + (in.empty() ? "===== START =========================" : "----- start -------------------------"));
    };
    const auto endLine = [](const std::string& in) {
        engine::Log::Info(in +
                          (in.empty() ? "====== END ========================" : "----- end -------------------------"));
    };
    std::vector<Level> stack;
    startLine(indent);
    // A scalar starts at its end, since its own iterators would otherwise yield the value itself
    // once; it logs just the start and end lines.
    stack.push_back({&collection, indent, collection.is_structured() ? collection.cbegin() : collection.cend()});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (!level.collection->is_structured() || level.next == level.collection->cend()) {
            endLine(level.indent);
            stack.pop_back();
            continue;
        }
        const nlohmann::json& value = *level.next;
        const std::string label =
            level.collection->is_object() ? "key[" + level.next.key() + "]" : std::to_string(level.index);
        // Advancing before a nested level is pushed lets this one resume at the next sibling once
        // that level is popped.
        ++level.next;
        ++level.index;
        // One line per element: indent, label, value and type; a nested collection follows its line.
        std::string line = level.indent;
        line += "  ";
        line += label;
        line += " = [";
        line += ValueText(value);
        line += "] ";
        line += TypeText(value);
        engine::Log::Info(line);
        if (value.is_structured()) {
            std::string deeper = level.indent + "    ";
            startLine(deeper);
            // The push may move the stack's storage and leave level dangling, so it comes last and
            // the deeper indent is built beforehand. value stays valid, as it refers into the
            // document.
            stack.push_back({&value, std::move(deeper), value.cbegin()});
        }
    }
}

void JsonUtility_QZ::WarnNotFound(const std::string& key) {
    engine::Log::Warning("JsonUtility#GetData not found key=[" + key + "]");
}

void JsonUtility_QZ::WarnNull(const std::string& typeName, const std::string& key) {
    engine::Log::Warning("JsonUtility#GetData value is null. needType=" + typeName + " key=[" + key + "]");
}

void JsonUtility_QZ::WarnMismatch(const std::string& typeName, const nlohmann::json& v, const std::string& key) {
    engine::Log::Warning("JsonUtility#GetData not match type. needType=" + typeName + " valueType=" + TypeName(v) +
                         " key=[" + key + "]");
}

// Also carries failures found by plain checks: data that is no dictionary, or a number out of
// range, such as 300 read as int8.
void JsonUtility_QZ::WarnException(const std::string& typeName, const std::string& key, const std::string& what) {
    engine::Log::Warning("JsonUtility#GetData fail type=" + typeName + " key=[" + key + "] e=" + what);
}

void JsonUtility_QZ::LogFailure(const std::string& typeName, const std::string& key, const nlohmann::json& data) {
    engine::Log::Info("JsonUtility#GetData fail type=" + typeName + "  key=[" + key + "]");
    DumpLog(data, "");
}
