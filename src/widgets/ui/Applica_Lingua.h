#pragma once

#include <QObject>

#include "session/Testi.h"
#include "widgets/Azione_Barra.h"

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// The numeric tag of a component, as a dynamic property: the caption code is "A" + tag.
inline constexpr const char* kTag = "tag";
inline void Set_Tag(QObject* object, int tag) {
    object->setProperty(kTag, tag);
}
inline void Set_Tag(QObject* object, Azione_Barra azione) {
    Set_Tag(object, Tag_Azione(azione));
}

// A push button with the text of a tag, named "Bottone_A" + tag.
QPushButton* Crea_Bottone_Tag(QWidget* parent, int tag);
QPushButton* Crea_Bottone_Tag(QWidget* parent, Azione_Barra azione);
// A label with the text of a tag.
QLabel* Crea_Etichetta_Tag(QWidget* parent, int tag);

// Gives every tagged component below `root` the text of its code: buttons (tool buttons
// too), labels, actions (menu entries, toolbar buttons) and the pages of a tab widget. Other
// kinds keep their text even when tagged. A code without a text column throws
// db::DatabaseError.
void Applica_Testi(QObject* root, const Testi& testi);

}  // namespace velmora
