#pragma once
// New projects from the two example templates, unpacked from the packaged
// archives into the template folder when one of them is missing. Reached from
// the menu page only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "framework/ui/ui_page.h"

class UITemplatePage : public UIPage {
  public:
    static constexpr const char* TEMPLATE_UNFINISHED = "模版数据加载未完成!";
    // Title -> template id, in the grid's order.
    const std::vector<std::pair<std::string, std::string>> templatesName = {
        {"模板一", "bd3abac9-bf3e-445e-b3cd-86ed9682c603"},
        {"模板二", "9a8c8501-42aa-4298-853b-f8d73e7133d2"}};
    std::vector<std::string> templates;
    int needLoadTemplateCount = 0;
    engine::Ref<engine::GameObject> itemGrid;

    UITemplatePage();
    void Awake() override;
    void BindUI();
    void InitTemplateData();
    void OnClickItem(int index);
    void OnClickProjectBtn();
    // 34 below 980 pixels, else the width / 28.
    static int GridSpacingX(int screenWidth) { return screenWidth < 980 ? 34 : screenWidth / 28; }

  private:
    engine::Task<> LoadZipToDataPath(std::string fromPath, std::string root);
    bool opening_ = false;
};
