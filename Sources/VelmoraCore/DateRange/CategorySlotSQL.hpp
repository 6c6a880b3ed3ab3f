// The category slot of a scan record as SQL (0 to 5 for the six categories in
// their order, 6 for any other text or none), the same expression as the
// folder rollups' categoryIndexSQL(). A literal, so that the streamed row
// reads can join it into statements made of fixed text only.
#pragma once

#define VELMORA_CATEGORY_SLOT_SQL                                                                          \
    "CASE category WHEN 'Apps' THEN 0 WHEN 'SystemData' THEN 1 WHEN 'DevCache' THEN 2 WHEN 'Media' THEN 3 " \
    "WHEN 'Documents' THEN 4 WHEN 'Other' THEN 5 ELSE 6 END"
