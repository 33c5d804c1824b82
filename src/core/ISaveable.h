#pragma once

#include <functional>
#include <string>

#include "util/Utilities.h"

/// A participant of the save file: it owns one top-level key and hands the save manager its record.
/// Records are made of 32-bit integers, booleans, strings, lists and maps of the same.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// The participant's key in the save file ("game_manager").
    [[nodiscard]] virtual std::string SaveId() const = 0;
    /// The participant's record as it stands now.
    [[nodiscard]] virtual Utilities::JsonValue Save() = 0;
    /// What Save gives now, made later on another thread: a participant with a large record takes a copy of
    /// its state here and builds the record from it there. By default the record is made now.
    [[nodiscard]] virtual std::function<Utilities::JsonValue()> SaveLater() {
        return [record = Save()] { return record; };
    }
    /// The JSON text of what SaveLater makes, made later on another thread: a participant with a large record
    /// makes again only the text of what changed since it was last asked. By default the text of SaveLater's.
    [[nodiscard]] virtual std::function<std::string()> SaveTextLater() {
        return [make = SaveLater()] { return Utilities::ConvertToJsonString(make()); };
    }
    /// False while the participant's records are yet to be loaded (the game manager waits for the
    /// content); until every participant says true the save manager leaves the files as they are.
    [[nodiscard]] virtual bool SaveLoaded() const { return true; }
};
