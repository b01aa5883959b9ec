/*
 * Looks a message up by key in a text table found through the catalog's name, and gives the
 * default text when the key is absent.
 */
#include "VynMsgCatalog.h"

#include "VynTextFile.h"

VynUnicodeString VynMsgCatalog::BuildMessage(const VynString& catalog, const VynString& key, const void*, int,
                                             const VynUnicodeString& defaultText, const void*) {
    const VynTextTable& table = VynLoadTextTable(catalog.Std(), ".VynNls", "VYN_MSGCATALOG_PATH");
    auto found = table.find(key.Std());
    return found == table.end() ? defaultText : VynUnicodeString(VynString(found->second));
}

void VynMsgCatalog::ClearCache() { VynClearTextTables(); }
