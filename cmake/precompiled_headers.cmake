# Precompiled headers: the Qt and standard headers most of the front ends'
# files include, and GoogleTest for the tests. Parsing them once per target
# instead of once per file halves the cost of a Qt-heavy build.
option(VX_PCH "Precompile the common headers of the Qt targets and the tests" ON)

set(VX_PCH_STD <string> <vector> <map> <functional> <memory> <algorithm>)
set(VX_PCH_QT_CORE <QString> <QStringList> <QFile> <QDir> <QFileInfo> <QByteArray> <QVariant>)
set(VX_PCH_QT_WIDGETS <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit>
    <QComboBox> <QCheckBox> <QRadioButton> <QAction> <QMenu> <QVBoxLayout> <QHBoxLayout>
    <QListWidget> <QTreeWidget> <QTableWidget>)

# vx_precompile(target [WIDGETS] [GTEST]): the standard headers and Qt Core's,
# with Qt Widgets' and GoogleTest's where the target uses them.
function(vx_precompile target)
  if(NOT VX_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS;GTEST;QT" "" "" ${ARGN})
  set(headers ${VX_PCH_STD})
  if(ARG_QT OR ARG_WIDGETS)
    list(APPEND headers ${VX_PCH_QT_CORE})
  endif()
  if(ARG_WIDGETS)
    list(APPEND headers ${VX_PCH_QT_WIDGETS})
  endif()
  if(ARG_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
