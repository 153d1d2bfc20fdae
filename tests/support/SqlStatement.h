// A statement on a test's own SQLite connection, finalised with its scope, so
// that a failed assertion leaves no statement open behind it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace kelvo::testing_support {

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~SqlStatement() { sqlite3_finalize(stmt_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Each binds the next "?", as the database stores it: no text in between.
    SqlStatement& Bind(int value) { return Bind(int64_t{value}); }
    SqlStatement& Bind(int64_t value) { return Done(sqlite3_bind_int64(stmt_, ++at_, value)); }
    SqlStatement& Bind(double value) { return Done(sqlite3_bind_double(stmt_, ++at_, value)); }
    SqlStatement& Bind(const std::string& text)
    {
        return Done(sqlite3_bind_text(stmt_, ++at_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    SqlStatement& Bind_Blob(const std::string& bytes)
    {
        return Done(sqlite3_bind_blob(stmt_, ++at_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    }

    // SQLITE_ROW, SQLITE_DONE, or the first failure of a binding or the step
    // (SQLITE_MISUSE for a statement that could not be prepared).
    int Step() { return bound_ != SQLITE_OK ? bound_ : sqlite3_step(stmt_); }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? text : "";
    }

private:
    SqlStatement& Done(int rc)
    {
        if (bound_ == SQLITE_OK)
            bound_ = rc;
        return *this;
    }

    sqlite3_stmt* stmt_ = nullptr;
    int at_ = 0;
    int bound_ = SQLITE_OK;
};

}  // namespace kelvo::testing_support
