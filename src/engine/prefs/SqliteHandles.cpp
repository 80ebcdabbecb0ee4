#include "engine/prefs/SqliteHandles.h"

#include <sqlite3.h>

namespace engine::sqlite {

// close_v2 defers the close until every statement is finalised, so the order in which a
// class destroys its members cannot leak the connection.
void CloseConnection::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void FinalizeStatement::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

}  // namespace engine::sqlite
