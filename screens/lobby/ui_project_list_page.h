#pragma once
// The lobby's home page: the child's projects as tiles, six a page in two rows
// of three, paged sideways with snapping and index dots, newest first; a
// button that makes a new project from the empty template; a delete mode in
// which tiles are removed with undo of up to MAX_REVOKE_TIMES removals, and
// nothing leaves storage before the child confirms; the settings button; and
// the consent dialog. On the first start it unpacks the empty template and the
// default projects from the packaged assets.
//
// Opening a tile or making a new project switches to the creation scene and
// opens the project there, in the switch's completion. A project that fails to
// open brings the lobby back.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "framework/ui/ui_page.h"
#include "model/projects/qup_records.h"
#include "screens/lobby/project_list_parts.h"
#include "screens/lobby/protocol_dialog.h"

class UIProjectListPage : public UIPage {
  public:
    static constexpr int PROJECT_LIMIT = 48;
    static constexpr int COUNT_PER_PAGE = 6;
    static constexpr int MAX_REVOKE_TIMES = 5;
    static constexpr float MIN_INDEXPANEL_DISTANCE = 20.0f;
    static constexpr const char* TEMPLATES_DONE_KEY = "initTemplateProjectsCompleted";
    static constexpr const char* TEMPLATE_UNFINISHED = "模版数据加载未完成!";
    static constexpr const char* OPEN_FAILED = "这个作品现在打不开，其他作品都好好的。";

    std::map<std::string, std::string> templateRes{
        {"emptyTemplate", "e12077b2-3431-4f6a-9138-468b512b5166"},
        {"defaultProjects", "DefaultProjects"}};
    bool isLoadingFinished = true;
    std::vector<Zorvat::Def::QupPreviewInfo> previewLists;  // sorted newest first
    std::vector<engine::Ref<ProjectItem>> projectItems;
    std::vector<engine::Ref<ProjectsPageItem>> projectsPageItems;
    std::vector<engine::Ref<IndexItem>> indexItems;
    std::list<engine::Ref<ProjectItem>> tempDeleteProjects;  // undoable, oldest first
    std::vector<engine::Ref<ProjectItem>> alreadyDeletedProjetcts;
    int pageCount = 0;
    int currentPageIndex = 0;

    engine::Ref<UIButton> settingBtn, deleteBtn, confirmBtn, revokeBtn;
    engine::Ref<NewProjectButton> newProjectBtn;
    engine::Ref<ProjectsScrollRect> projectsScrollRect;
    engine::RectRef pageParent, indexParent, contentRectranform, BgRect;
    engine::Ref<engine::GameObject> emptyElement, wrapper;
    engine::Ref<ProtocolDialog> dialog;
    float scaleFactor = 1.0f;

    UIProjectListPage();
    void Awake() override;

    void SetDeleteMode(bool isOn);
    void DeleteModeClick();
    void SureClick();
    void Revoke();
    void OnClickSetting();
    void OnClickItem();
    void ClickItem(const std::string& projectID);
    void DeleteItem(ProjectItem* projectItem);

    void Init(const std::vector<Zorvat::Def::QupPreviewInfo>& list);
    void UpdatePageList(const std::vector<Zorvat::Def::QupPreviewInfo>& list);
    void InitIndexes();
    void SelectPage(int index);
    void Clear();
    void UpdateRevokeBtn();
    void UpdateEmptyElement();
    void DeleteQupProject();
    bool IsReachLimit() const { return static_cast<int>(projectItems.size()) >= PROJECT_LIMIT; }
    void UpdatePreviewList();
    void InitProjectList();
    void InitTemplateData();
    void InitDefaultTemplateData();
    void AdaptSlideRangeToWidth();
    // Reads the account server's agreement versions; the dialog shows when needed.
    void RequestProtocol();
    // Whether the page is in delete mode.
    bool deleteMode() const { return deleteMode_; }

  private:
    void BindUI();
    // The alert a child sees back in the lobby when a project did not open.
    static void ShowOpenFailed();
    // Switches to the creation scene and opens a project there with open.
    void OpenInCreationScene(std::function<bool()> open);
    engine::Task<> UnpackEmptyTemplate(std::string id);
    engine::Task<> UnpackDefaultProjects();
    template <class T>
    T* Part(const char* path) const;

    std::string itemTemplate_, pageTemplate_, indexTemplate_;  // the templates' paths
    bool deleteMode_ = false;
    bool opening_ = false;
    // The page's object of the current build; routines check it is still there.
    engine::Ref<engine::GameObject> built_;
};
