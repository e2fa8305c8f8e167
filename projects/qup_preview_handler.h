#pragma once
// The project list ("project_list.json"): loaded once when the store is first
// used, handed out as one live list (the list page sorts that very list), and
// written whole after every change.
#include <string>
#include <vector>

#include "model/projects/qup_records.h"

class QupPreviewHandler {
  public:
    using Entries = std::vector<Zorvat::Def::QupPreviewInfo>;

    // Reads the list file when there is one.
    QupPreviewHandler();

    Entries previewInfos;
    std::string productsConfig;  // the list file

    // Replaces the list by the file's (a damaged file is set aside, logged,
    // and the list stays); a missing file leaves it as it is.
    void LoadLocalInfos();
    // Writes the list; false (logged) when it cannot be written.
    bool Save();
    // Appends info unless an entry has its id; writes nothing.
    void Add(const Zorvat::Def::QupPreviewInfo& info);
    // Every entry of newInfo's id becomes newInfo, edited now; then the list is written.
    bool UpdateLastEditTime(const Zorvat::Def::QupPreviewInfo& newInfo);
    // Deletes the entry's tile picture (only a path of the form the store
    // writes), drops the entry and writes the list.
    bool Remove(const std::string& id);
    Entries& GetPreviewList() { return previewInfos; }
    // The entry of this id, or null.
    const Zorvat::Def::QupPreviewInfo* Find(const std::string& id) const;
};
