#pragma once
// Scenes: builder functions registered by name, several loaded scenes, and
// asynchronous single or additive loads that finish over later frames. One
// persistent scene holds the objects marked to survive loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject&, class Transform*, bool);
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// The progress of one asynchronous load.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Called once, when the new scene is loaded and active.
    void OnCompleted(std::function<void()> handler);

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int framesSeen_ = 0;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::vector<std::function<void()>> handlers_;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Starts a load; it completes on a later frame, never inside this call.
    // An unknown name is logged and yields null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    // The loaded scenes, the persistent one excluded.
    std::vector<Scene*> loadedScenes() const;
    Scene* persistentScene() const { return persistent_.get(); }
    // Every scene whose objects are live, the persistent one included.
    std::vector<Scene*> allScenes() const;

    void DontDestroyOnLoad(GameObject* object);

    // Advances pending loads; the frame loop calls it once a frame.
    void ProcessLoads();
    // Destroys every loaded scene and the persistent one (engine shutdown).
    void UnloadAll();

  private:
    void Activate(AsyncOperation& op);
    void Unload(Scene& scene);

    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
