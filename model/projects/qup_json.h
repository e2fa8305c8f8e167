#pragma once
// The JSON form of the project file and of the project list: one object per
// record, keys in field order, every field written, compact. Reading leaves
// absent keys at their defaults and ignores unknown ones; anything else out of
// form is a FormatError naming its place.
#include <string>
#include <string_view>
#include <vector>

#include "model/projects/json_fields.h"
#include "model/projects/qup_records.h"

namespace projects {

Json ToJson(const Zorvat::Def::QupProjectInfo& info);
Zorvat::Def::QupProjectInfo ProjectInfoFromJson(const Json& json);

// The project file's text, and the record read back from it.
std::string ProjectFileText(const Zorvat::Def::QupProjectInfo& info);
Zorvat::Def::QupProjectInfo ParseProjectFile(std::string_view text);

// "project_list.json": {"target": [entries in the order they were added]}.
std::string ProjectListText(
    const Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo>& list);
Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo> ParseProjectList(std::string_view text);

}  // namespace projects
