#pragma once
// The actors of the current scene: made from templates, copied with the stack
// they carry, removed with it, and made current, which moves their programs
// out of and into the block editor.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "stage/controller/k_actor_table.h"

class KActor;
class VisitContext;

class ActorOperations {
  public:
    // A scene holds at most this many actors; a copy that would pass it is refused.
    static constexpr int KACTOR_LIMIT = 30;

    explicit ActorOperations(VisitContext& visit) : visit_(visit) {}

    // The current scene's table (empty without a scene).
    const KActorTable& All() const;
    KActor* Current() const;
    // An actor of another scene is refused with the warning "can not find sprite".
    void SetCurrent(KActor* actor);
    // Only in EDITING: the editor's programs become the current actor's.
    void SaveCurrentKActorsBlockData();
    void UpdateEventPanel(bool recordPosition);

    KActor* Create(const std::string& resName, const std::string& name,
                   const std::string& dressName, const glm::vec3& position, const glm::vec3& scale,
                   const glm::quat& rotation);
    KActor* Add(const std::string& resName, const std::string& name, const std::string& dressName,
                const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation);
    // A copy of original with what it carries, under a new id, made current.
    KActor* CreateCopy(const KActor& original, const glm::vec3& position, const glm::vec3& scale,
                       const glm::quat& rotation);
    void Copy();
    void UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate);
    void Remove(KActor& kActor);

  private:
    KActor* Enter(KActor& actor, const std::string& name, const glm::vec3& position,
                  const glm::vec3& scale, const glm::quat& rotation);

    VisitContext& visit_;
    KActorTable noActors_;  // the table without a scene
};
