/*
 * Copies a model into the scene and turns the extras of its nodes into live components. The copy
 * first only collects the nodes that have extras; one pass then adds the components they name, and
 * a second resolves paths and settings into those components' fields. The passes stay apart
 * because a path may lead to a node anywhere in the model.
 */
#include "cake/live/item_template.h"

#include <engine/assets/model_data.h>
#include <engine/assets/model_instantiator.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/storage/json_node.h>

#include <vector>

#include "cake/live/cake_decor.h"
#include "cake/live/environment_parts.h"
#include "cake/live/extra_outline.h"
#include "cake/live/outline_number.h"
#include "cake/live/tier_parts.h"
#include "coloring/hint_override.h"

using namespace engine;

namespace {

// Both pointers are used after the callback that stored them has returned, so node and extras must
// stay valid until Instantiate ends.
struct Pending {
    Node* node;
    const JsonNode* extras;
};

// Null when the path is absent or not a string, so the callers leave the field at its default.
Node* Below(Node& from, const JsonNode& path) {
    return path.isString() ? from.Find(path.text()) : nullptr;
}

// Reuses a component the node already has, so a name listed twice adds it once.
template <class T>
T& Ensure(Node& node) {
    if (T* t = node.GetComponent<T>()) return *t;
    return node.AddComponent<T>();
}

// Components first, references second: a path may name a node whose components come later.
void AddComponents(Node& node, const JsonNode& extras) {
    for (const JsonNode& name : extras["components"].items()) {
        const std::string n = name.AsString();
        if (n == "CakePiece")
            Ensure<CakePiece>(node);
        else if (n == "CakeTopping")
            Ensure<CakeTopping>(node);
        else if (n == "CakeRibbon")
            Ensure<CakeRibbon>(node);
        else if (n == "CakeDecor")
            Ensure<CakeDecor>(node);
        else if (n == "CakeBackground")
            Ensure<CakeBackground>(node);
        else if (n == "ExtraOutline")
            Ensure<ExtraOutline>(node);
        else if (n == "HintOverride")
            Ensure<HintOverride>(node);
        else if (n == "OutlineNumberScaler")
            Ensure<OutlineNumberScaler>(node);
        else
            Log::Warning("Item {}: unknown component \"{}\" on {}", node.root().name(), n,
                         node.name());
    }
}

// Fills only the components found on the node; a setting whose component is absent is ignored.
// Single nodes are looked up below the node itself, but strokes and neighbours from the root,
// since they may lie on another branch.
void Wire(Node& root, Node& node, const JsonNode& extras) {
    if (auto* o = node.GetComponent<OutlineObject>()) {
        if (Node* p = Below(node, extras["numberPivot"])) o->numberPivot = p;
        for (const JsonNode& path : extras["extraOutlines"].items())
            if (Node* n = Below(root, path))
                if (auto* e = n->GetComponent<ExtraOutline>()) o->extraOutlines.emplace_back(e);
    }
    // The reverse of extraOutlines, read from its own key: neither list fills the other, so the
    // model has to name both directions.
    if (auto* e = node.GetComponent<ExtraOutline>())
        for (const JsonNode& path : extras["neighbors"].items())
            if (Node* n = Below(root, path))
                if (auto* o = n->GetComponent<OutlineObject>()) e->neighborObjects.emplace_back(o);
    if (auto* t = node.GetComponent<CakeTopping>()) {
        if (Node* s = Below(node, extras["snap"])) t->snap = s;
        // The present value serves as the fallback, so a model that leaves the key out keeps the
        // component's own default.
        t->highlightHint = extras["highlightHint"].AsBool(t->highlightHint);
    }
    if (auto* r = node.GetComponent<CakeRibbon>()) {
        if (Node* s = Below(node, extras["snap"])) r->snap = s;
        if (Node* s = Below(node, extras["scaleNode"])) r->scaleNode = s;
        if (Node* s = Below(node, extras["rotateNode"])) r->rotateNode = s;
        r->highlightHint = extras["highlightHint"].AsBool(r->highlightHint);
    }
    if (auto* p = node.GetComponent<CakePiece>())
        if (Node* c = Below(node, extras["center"])) p->center = c;
    if (auto* s = node.GetComponent<OutlineNumberScaler>()) {
        // Both fields start from the same number: a scale of 1.5 in the extras sets scale and
        // fittedScale to 1.5.
        s->scale = s->fittedScale = extras["scale"].AsFloat(s->scale);
        s->growsFrom = extras["growsFrom"].AsFloat(s->growsFrom);
        s->atMost = extras["atMost"].AsFloat(s->atMost);
    }
    // The component was added in the earlier pass, before it had a light. SetSceneLight enters a
    // background that is already active among those casting; one enabled later enters itself in
    // OnEnable.
    if (auto* b = node.GetComponent<CakeBackground>())
        b->SetSceneLight(SceneLight::FromExtras(extras));
    if (auto* h = node.GetComponent<HintOverride>()) {
        h->overrideAngle = extras["overrideAngle"].AsBool(h->overrideAngle);
        h->angleOffset = extras["angleOffset"].AsFloat(h->angleOffset);
    }
}

}  // namespace

Node& ItemTemplate::Instantiate(const std::shared_ptr<const ModelData>& model, Node& parent) {
    std::vector<Pending> pending;
    ModelInstanceOptions options;
    options.onExtras = [&](Node& node, const JsonNode& extras) {
        pending.push_back({&node, &extras});
    };
    Node& root = InstantiateModel(model, &parent, options);
    // Innermost first: a part's Awake gathers the pieces below it, so they must exist already.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        AddComponents(*it->node, *it->extras);
    // Needs the loop above to be finished: a part handled before the node of its stroke would find
    // no ExtraOutline there and silently lose the link.
    for (const Pending& p : pending) Wire(root, *p.node, *p.extras);
    return root;
}
