#pragma once

class QCoreApplication;

// Loads Qt's Russian translation, so the standard dialogs say «Да», «Нет», «Отмена».
// Returns false when the translation is not installed (the dialogs then speak English).
bool LoadRussianTranslation(QCoreApplication& application);
