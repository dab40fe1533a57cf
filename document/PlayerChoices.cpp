#include "document/PlayerChoices.h"

#include <QSettings>

namespace tess {

bool PlayerChoices::isOn(const QString& key, bool fallback) const {
    const QVariant v = value(key, fallback);
    // Hand-edited files hold strings; anything but a clear yes or no is the
    // fallback rather than QVariant's reading of it.
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return fallback;
}

SettingsPlayerChoices::SettingsPlayerChoices()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("tessarune"), QStringLiteral("tessarune"))) {}

SettingsPlayerChoices::~SettingsPlayerChoices() = default;

QVariant SettingsPlayerChoices::value(const QString& key, const QVariant& fallback) const {
    return settings_->value(key, fallback);
}

void SettingsPlayerChoices::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    // Written at once: a choice made just before a crash is kept.
    settings_->sync();
}

} // namespace tess
