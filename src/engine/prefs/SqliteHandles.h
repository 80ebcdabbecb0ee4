#pragma once
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

struct CloseConnection {
    void operator()(sqlite3* db) const noexcept;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const noexcept;
};

// Owning handles: a connection closes and a prepared statement finalises with its owner.
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

}  // namespace engine::sqlite
