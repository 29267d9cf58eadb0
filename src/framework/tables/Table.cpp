/*
 * Base steps that only trace the table's dynamic type name.
 */
#include "framework/tables/Table.h"

namespace ZorvFrame::Table {

void Table<>::Initialize()
{
    Log::Trace("Initialize table - " + TypeName());
}

void Table<>::Uninitialize()
{
    Log::Trace("Uninitialize table - " + TypeName());
}

} // namespace ZorvFrame::Table
