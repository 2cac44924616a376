// The model is plain C++ and links no Qt: this must not compile.
#include <QObject>
