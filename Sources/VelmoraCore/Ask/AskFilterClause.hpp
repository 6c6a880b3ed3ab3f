// One condition of an Ask filter: a size limit, a date range, never opened,
// a kind, an extension, a folder or a category. Each clause has a slot; a
// list of chips holds at most one clause per slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "Ask/AskDateBound.hpp"
#include "Ask/AskDateField.hpp"
#include "Ask/AskFileKind.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct AskFilterClause {
    struct MinSize {  // lower limit of the file size, decimal bytes
        std::int64_t bytes = 0;
        bool operator==(const MinSize&) const = default;
    };
    struct MaxSize {  // upper limit of the file size, decimal bytes
        std::int64_t bytes = 0;
        bool operator==(const MaxSize&) const = default;
    };
    struct DateRange {  // the named file date lies in the range
        AskDateField field = AskDateField::added;
        AskDateBound bound;
        bool operator==(const DateRange&) const = default;
    };
    struct NeverOpened {
        bool operator==(const NeverOpened&) const = default;
    };
    struct Kind {
        AskFileKind kind = AskFileKind::video;
        bool operator==(const Kind& other) const { return kind == other.kind; }
    };
    struct FileExtension {  // one extension, lower case, without the dot
        std::string extension;
        bool operator==(const FileExtension&) const = default;
    };
    struct Folder {  // as written: "~", "~/…" or an absolute path
        std::string path;
        bool operator==(const Folder&) const = default;
    };
    struct InCategory {
        Category category = Category::other;
        bool operator==(const InCategory&) const = default;
    };

    using Value = std::variant<MinSize, MaxSize, DateRange, NeverOpened, Kind, FileExtension, Folder, InCategory>;
    Value value;

    static AskFilterClause minSize(std::int64_t bytes) { return {MinSize{bytes}}; }
    static AskFilterClause maxSize(std::int64_t bytes) { return {MaxSize{bytes}}; }
    static AskFilterClause date(AskDateField field, AskDateBound bound) { return {DateRange{field, bound}}; }
    static AskFilterClause neverOpened() { return {NeverOpened{}}; }
    static AskFilterClause kind(AskFileKind kind) { return {Kind{kind}}; }
    static AskFilterClause fileExtension(std::string extension) { return {FileExtension{std::move(extension)}}; }
    static AskFilterClause folder(std::string path) { return {Folder{std::move(path)}}; }
    static AskFilterClause category(Category category) { return {InCategory{category}}; }

    // "size.min", "size.max", "date.opened" (also never opened), "date.modified",
    // "date.added", "kind.<raw value>", "ext.<extension>", "folder", "category".
    std::string slot() const;
    // True for date ranges and never opened, which carry their own negation.
    bool isDate() const {
        return std::holds_alternative<DateRange>(value) || std::holds_alternative<NeverOpened>(value);
    }

    std::size_t hashValue() const;
    bool operator==(const AskFilterClause&) const = default;
};

}  // namespace velmora
