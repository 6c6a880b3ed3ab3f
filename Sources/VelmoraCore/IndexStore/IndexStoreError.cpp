#include "IndexStore/IndexStoreError.hpp"

namespace velmora {

namespace {

std::string fixedText(IndexStoreError::Kind kind) {
    switch (kind) {
        case IndexStoreError::Kind::migrationFailed:
            return "Index migration failed: ";
        case IndexStoreError::Kind::writeFailed:
            return "Index write failed: ";
        case IndexStoreError::Kind::readFailed:
            return "Index read failed: ";
        case IndexStoreError::Kind::updateRequired:
            return "Open Velmora once to update its index.";
        case IndexStoreError::Kind::compacting:
            return "Velmora is compacting its index, try again in a minute";
    }
    return {};
}

}  // namespace

IndexStoreError::IndexStoreError(Kind kind, std::exception_ptr cause)
    : kind_(kind), underlying_(std::move(cause)), description_(fixedText(kind)) {
    if (kind_ == Kind::migrationFailed || kind_ == Kind::writeFailed || kind_ == Kind::readFailed) {
        description_ += describe(underlying_);
    }
}

IndexStoreError IndexStoreError::migrationFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::migrationFailed, std::move(cause));
}

IndexStoreError IndexStoreError::writeFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::writeFailed, std::move(cause));
}

IndexStoreError IndexStoreError::readFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::readFailed, std::move(cause));
}

IndexStoreError IndexStoreError::updateRequired() {
    return IndexStoreError(Kind::updateRequired, nullptr);
}

IndexStoreError IndexStoreError::compacting() {
    return IndexStoreError(Kind::compacting, nullptr);
}

std::string IndexStoreError::describe(std::exception_ptr error) {
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace velmora
