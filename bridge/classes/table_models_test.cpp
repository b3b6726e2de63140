// The table-model wrappers over real Swing models, their events, and Java listeners reached
// through the wrappers: a recording listener (a Java test fixture) shows which notifications
// arrive and with which fields.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "JavaInspector.h"
#include "JavaValues.h"
#include "JavaListsForTests.h"
#include "common_classes.h"
#include "common_flat.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::listText;
using bvx::testing::newVectorOf;
using bvx::testing::passedAs;

// A TableModelListener wrapper bound to a new recording listener.
TableModelListener* newRecorder() {
    // The caller owns the returned wrapper and destroys it. The wrapper takes over the global
    // reference to the new Java recorder, so nothing here deletes that reference.
    TableModelListener* listener = TableModelListener_Create();
    listener->setObjectFirstTime(bvx::testing::newGlobalObject("standin/fixture/RecordingTableModelListener"));
    return listener;
}

// The events a recorder received, "type first..last column" each, separated by "; ".
std::string recorded(TableModelListener* recorder) { return bvx::testing::javaToString(recorder->getObject()); }

// The source of the recorder's event i is the given wrapper's Java object.
bool eventCameFrom(TableModelListener* recorder, int i, BaseJavaClass* model) {
    // The method sourceOf belongs to the Java fixture and has no wrapper, so it is called through
    // JNI directly.
    return bvx::testing::withJava([&](JNIEnv* env) {
        jclass cls = env->GetObjectClass(recorder->getObject());
        jmethodID sourceOf = env->GetMethodID(cls, "sourceOf", "(I)Ljava/lang/Object;");
        jobject source = env->CallObjectMethod(recorder->getObject(), sourceOf, i);
        // The exception check comes first: if the call threw, for instance for an event that never
        // arrived, its result means nothing and the answer is false. IsSameObject is needed
        // because two references to one Java object may have different values.
        bool same = !env->ExceptionCheck() && env->IsSameObject(source, model->getObject()) == JNI_TRUE;
        // An exception left pending would upset the next JNI calls on this thread.
        env->ExceptionClear();
        return same;
    });
}

// Copies the name into a std::string before the temporary JString is destroyed, so the result does
// not depend on the wrapper's lifetime.
std::string columnName(DefaultTableModel* model, int column) {
    JString* s = JString_Create();
    DefaultTableModel_getColumnName(model, column, s);
    std::string name = bvx::testing::text(s);
    JString_Destroy(s);
    return name;
}

// ---- the models ----

TEST(TableModels, ConstructorsGiveTheirShape) {
    DefaultTableModel* empty = DefaultTableModel_Create();
    EXPECT_EQ(DefaultTableModel_getRowCount(empty), 0);
    EXPECT_EQ(DefaultTableModel_getColumnCount(empty), 0);

    // Rows come first, then columns.
    DefaultTableModel* sized = DefaultTableModel_Create_1(3, 2);
    EXPECT_EQ(DefaultTableModel_getRowCount(sized), 3);
    EXPECT_EQ(DefaultTableModel_getColumnCount(sized), 2);
    EXPECT_EQ(columnName(sized, 1), "B");  // unnamed columns are lettered

    Vector* names = newVectorOf({"wavelength", "counts"});
    // The vector supplies the column names, and with them the column count; the number is the row
    // count.
    DefaultTableModel* named = DefaultTableModel_Create_3(names, 4);
    EXPECT_EQ(DefaultTableModel_getColumnCount(named), 2);
    EXPECT_EQ(DefaultTableModel_getRowCount(named), 4);
    EXPECT_EQ(columnName(named, 1), "counts");

    Vector* data = Vector_Create();
    DefaultTableModel_getDataVector(sized, data);
    // The rows come from the first model's data vector and the columns from the names, which
    // together give a 3 by 2 model.
    DefaultTableModel* fromData = DefaultTableModel_Create_5(data, names);
    EXPECT_EQ(DefaultTableModel_getRowCount(fromData), 3);
    EXPECT_EQ(DefaultTableModel_getColumnCount(fromData), 2);

    DefaultTableModel* rejected = DefaultTableModel_Create_1(-1, 2);  // Java refuses: unbound
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(rejected), 1);
    EXPECT_EQ(DefaultTableModel_getRowCount(rejected), 0);

    // The rejected wrapper is destroyed with the others: it holds no Java model but exists as a
    // native object.
    for (DefaultTableModel* m : {empty, sized, named, fromData, rejected}) DefaultTableModel_Destroy(m);
    DefaultTableModel_Destroy(nullptr);
    Vector_Destroy(names);
    Vector_Destroy(data);
}

TEST(TableModels, RowsAndColumnsChangeThroughTheModelAndItsDataVector) {
    DefaultTableModel* model = DefaultTableModel_Create_1(2, 2);
    Vector* row = newVectorOf({"x", "y"});

    // Two empty rows plus this one make three. Removing row 0 afterwards leaves one empty row and
    // [x, y], the state the data vector is checked against below.
    DefaultTableModel_addRow_1(model, row);
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 3);
    DefaultTableModel_removeRow(model, 0);
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 2);
    DefaultTableModel_removeRow(model, 99);  // beyond the last row: nothing changes, nothing is said
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 2);

    // The data vector is the model's own rows, not a copy.
    Vector* data = Vector_Create();
    DefaultTableModel_getDataVector(model, data);
    EXPECT_EQ(Vector_size(data), DefaultTableModel_getRowCount(model));
    EXPECT_EQ(listText(data), "[[null, null], [x, y]]");
    // Moves the block of rows from 1 to 1, a single row, to position 0. The data vector is not
    // fetched again and must show the change by itself.
    DefaultTableModel_moveRow(model, 1, 1, 0);
    EXPECT_EQ(listText(data), "[[x, y], [null, null]]");
    DefaultTableModel_insertRow_1(model, 1, row);
    EXPECT_EQ(listText(data), "[[x, y], [x, y], [null, null]]");
    // Shrinks the model from outside by cutting its own row vector; the row count follows because
    // the model asks that same vector.
    Vector_setSize(data, 1);
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 1);

    // Growing from one row to four shows in the vector too, so the link works in both directions.
    DefaultTableModel_setRowCount(model, 4);
    EXPECT_EQ(Vector_size(data), 4);
    DefaultTableModel_setNumRows(model, 2);
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 2);
    DefaultTableModel_setColumnCount(model, 5);
    EXPECT_EQ(DefaultTableModel_getColumnCount(model), 5);
    Vector* names = newVectorOf({"a", "b", "c"});
    // Setting the identifiers also sets the column count: five columns become three.
    DefaultTableModel_setColumnIdentifiers_1(model, names);
    EXPECT_EQ(DefaultTableModel_getColumnCount(model), 3);
    EXPECT_EQ(columnName(model, 2), "c");
    EXPECT_EQ(DefaultTableModel_isCellEditable(model, 0, 0), 1);

    Vector* rows = Vector_Create();
    // The model now takes its rows from the empty vector, so the count drops to 0 while the three
    // names keep the columns. From here on "data" no longer stands for the model's rows.
    DefaultTableModel_setDataVector_1(model, rows, names);
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 0);
    EXPECT_EQ(DefaultTableModel_getColumnCount(model), 3);
    DefaultTableModel_insertRow_1(model, 5, row);  // past the end: refused
    EXPECT_EQ(DefaultTableModel_getRowCount(model), 0);

    for (Vector* v : {row, data, names, rows}) Vector_Destroy(v);
    DefaultTableModel_Destroy(model);
}

TEST(TableModels, BaseAndInterfaceFunctionsAnswerForADefaultModel) {
    Vector* names = newVectorOf({"wavelength", "counts"});
    DefaultTableModel* model = DefaultTableModel_Create_3(names, 1);
    // One string serves as search text first and as the out-parameter for column names afterwards.
    JString* s = JString_Create();

    JString_setASCII(s, "counts");
    EXPECT_EQ(AbstractTableModel_findColumn(model, s), 1);
    JString_setASCII(s, "nope");
    EXPECT_EQ(AbstractTableModel_findColumn(model, s), -1);
    JString* unset = JString_Create();
    EXPECT_EQ(AbstractTableModel_findColumn(model, unset), -1);  // looked up as "", not as column 0
    EXPECT_EQ(AbstractTableModel_findColumn(model, nullptr), -1);
    JString_Destroy(unset);

    AbstractTableModel_getColumnName(model, 0, s);
    EXPECT_EQ(bvx::testing::text(s), "wavelength");
    // Java's AbstractTableModel itself answers false here. The 1 shows that the base function
    // reaches the override of the real object's class, DefaultTableModel.
    EXPECT_EQ(AbstractTableModel_isCellEditable(model, 0, 1), 1);

    TableModel* asInterface = TableModel_Create();
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(asInterface), 0);
    EXPECT_EQ(TableModel_getRowCount(asInterface), 0);
    // Binds the interface wrapper to the same Java model, so its answers turn from the defaults to
    // the model's one row and two columns.
    BaseJavaClass_castInto(nullptr, model, asInterface);
    EXPECT_EQ(TableModel_getRowCount(asInterface), 1);
    EXPECT_EQ(TableModel_getColumnCount(asInterface), 2);
    EXPECT_EQ(TableModel_isCellEditable(asInterface, 0, 0), 1);
    TableModel_getColumnName(asInterface, 1, s);
    EXPECT_EQ(bvx::testing::text(s), "counts");

    TableModel_Destroy(asInterface);
    JString_Destroy(s);
    DefaultTableModel_Destroy(model);
    Vector_Destroy(names);
}

// ---- events ----

TEST(TableModelEvents, ConstantsComeFromTheJavaClassAndCopiesKeepThem) {
    // The constants belong to the Java class and can be read from an event that holds no object.
    TableModelEvent unbound;
    EXPECT_EQ(unbound.isWrappedObjectNull(), 1);
    // The default 0 equals UPDATE, so the type alone does not tell an unbound event from an
    // update.
    EXPECT_EQ(unbound.getType(), 0);
    EXPECT_EQ(unbound.INSERT, 1);
    EXPECT_EQ(unbound.UPDATE, 0);
    // DELETE, HEADER_ROW and ALL_COLUMNS are all -1 in Java; which one is meant depends on whether
    // the type, the row or the column is being read.
    EXPECT_EQ(unbound.DELETE, -1);
    EXPECT_EQ(unbound.HEADER_ROW, -1);
    EXPECT_EQ(unbound.ALL_COLUMNS, -1);

    DefaultTableModel model(2, 2);
    TableModel source;
    model.castInto(nullptr, source);
    // First row 0, last row 1, column 1. The type is taken from another event's constant, which
    // works because the values do not differ between events.
    TableModelEvent deleted(source, 0, 1, 1, unbound.DELETE);
    TableModelEvent copy(deleted);
    EXPECT_EQ(copy.getObject(), deleted.getObject());
    EXPECT_EQ(copy.getType(), deleted.DELETE);
    // Each wrapper carries the constants as members of its own, so the copy constructor has to
    // bring them along; both events are checked for that reason.
    for (const TableModelEvent* e : {&deleted, &copy})
        EXPECT_EQ((std::array<int, 5>{e->INSERT, e->UPDATE, e->DELETE, e->HEADER_ROW, e->ALL_COLUMNS}),
                  (std::array<int, 5>{1, 0, -1, -1, -1}));
}

TEST(TableModelEvents, EachConstructorSetsItsFields) {
    DefaultTableModel* model = DefaultTableModel_Create_1(5, 3);
    TableModel* source = passedAs<TableModel>(model);
    const int UPDATE = 0, INSERT = 1, ALL = -1;
    // The events are all created while the table is initialised, and each is destroyed in the
    // loop. Constructors with fewer arguments fill in the widest meaning: Create_1 covers rows 0
    // to INT_MAX in all columns, Create_2 turns its single row into first and last, and without a
    // type the event is an update.
    struct Row {
        const char* made;
        TableModelEvent* event;
        int first, last, column, type;
    } rows[] = {
        {"Create_1", TableModelEvent_Create_1(source), 0, INT_MAX, ALL, UPDATE},
        {"Create_2", TableModelEvent_Create_2(source, 3), 3, 3, ALL, UPDATE},
        {"Create_3", TableModelEvent_Create_3(source, 1, 2), 1, 2, ALL, UPDATE},
        {"Create_4", TableModelEvent_Create_4(source, 1, 2, 0), 1, 2, 0, UPDATE},
        {"Create_5", TableModelEvent_Create_5(source, 0, 4, 2, UPDATE), 0, 4, 2, UPDATE},
        {"Create_5 insert", TableModelEvent_Create_5(source, 2, 2, ALL, INSERT), 2, 2, ALL, INSERT},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TableModelEvent_getFirstRow(row.event), row.first) << row.made;
        EXPECT_EQ(TableModelEvent_getLastRow(row.event), row.last) << row.made;
        EXPECT_EQ(TableModelEvent_getColumn(row.event), row.column) << row.made;
        EXPECT_EQ(TableModelEvent_getType(row.event), row.type) << row.made;
        TableModelEvent_Destroy(row.event);
    }

    // Java refuses an event without a source: the wrapper stays unbound and answers defaults.
    TableModel* none = TableModel_Create();
    TableModelEvent* sourceless = TableModelEvent_Create_5(none, 0, 4, 2, UPDATE);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(sourceless), 1);
    // The default 0 comes back, not the 4 passed in: nothing of the refused event is kept in the
    // wrapper.
    EXPECT_EQ(TableModelEvent_getLastRow(sourceless), 0);
    TableModelEvent_Destroy(sourceless);
    TableModelEvent_Destroy(TableModelEvent_Create());
    TableModelEvent_Destroy(nullptr);
    TableModel_Destroy(none);
    DefaultTableModel_Destroy(model);
}

// ---- listeners ----

TEST(TableModelListeners, NotificationsReachAJavaListenerWithTheirFields) {
    DefaultTableModel* model = DefaultTableModel_Create_1(3, 2);
    TableModelListener* recorder = newRecorder();
    AbstractTableModel_addTableModelListener(model, recorder);
    // Rows 0 to 4 and column 2 lie outside this 3 by 2 model. An event only carries its numbers,
    // so this shows that they arrive unaltered.
    TableModelEvent* cell = TableModelEvent_Create_5(passedAs<TableModel>(model), 0, 4, 2, 0);
    Vector* row = newVectorOf({"x", "y"});

    // The rows run in order on one model. The fire functions, newDataAvailable and rowsRemoved
    // only announce and change no data, so addRow_1 still finds three rows and reports 3..3.
    // removeRow then brings the model back to three rows, which the setRowCount check further down
    // relies on.
    struct Row {
        const char* what;
        std::function<void()> notify;
        const char* fields;  // type first..last column
    } rows[] = {
        {"fireTableRowsInserted", [&] { AbstractTableModel_fireTableRowsInserted(model, 1, 2); }, "1 1..2 -1"},
        {"fireTableRowsUpdated", [&] { AbstractTableModel_fireTableRowsUpdated(model, 0, 1); }, "0 0..1 -1"},
        {"fireTableRowsDeleted", [&] { AbstractTableModel_fireTableRowsDeleted(model, 2, 2); }, "-1 2..2 -1"},
        {"fireTableCellUpdated", [&] { AbstractTableModel_fireTableCellUpdated(model, 2, 1); }, "0 2..2 1"},
        {"fireTableDataChanged", [&] { AbstractTableModel_fireTableDataChanged(model); }, "0 0..2147483647 -1"},
        {"fireTableStructureChanged", [&] { AbstractTableModel_fireTableStructureChanged(model); }, "0 -1..-1 -1"},
        {"fireTableChanged", [&] { AbstractTableModel_fireTableChanged(model, cell); }, "0 0..4 2"},
        {"newDataAvailable", [&] { DefaultTableModel_newDataAvailable(model, cell); }, "0 0..4 2"},
        {"rowsRemoved", [&] { DefaultTableModel_rowsRemoved(model, cell); }, "0 0..4 2"},
        {"addRow_1", [&] { DefaultTableModel_addRow_1(model, row); }, "1 3..3 -1"},
        {"removeRow", [&] { DefaultTableModel_removeRow(model, 0); }, "-1 0..0 -1"},
        {"the listener called directly", [&] { TableModelListener_tableChanged(recorder, cell); }, "0 0..4 2"},
    };
    // The index of the event that the next row adds. It is right only as long as each row causes
    // exactly one notification.
    int count = 0;
    for (const Row& r : rows) {
        std::string before = recorded(recorder);
        r.notify();
        // The recorder accumulates, so the expected text is what it held before plus one entry.
        // Comparing the whole text also catches a second, unwanted event.
        std::string expected = (before.empty() ? "" : before + "; ") + r.fields;
        EXPECT_EQ(recorded(recorder), expected) << r.what;
        // For the last row too, where the listener is called without the model: the event itself
        // names the model as its source.
        EXPECT_TRUE(eventCameFrom(recorder, count++, model)) << r.what;
    }

    // Once removed, the listener hears nothing more; a listener holding no Java object changes nothing.
    AbstractTableModel_removeTableModelListener(model, recorder);
    std::string after = recorded(recorder);
    AbstractTableModel_fireTableDataChanged(model);
    EXPECT_EQ(recorded(recorder), after);
    TableModelListener* unbound = TableModelListener_Create();
    AbstractTableModel_addTableModelListener(model, unbound);  // Java is handed a null: no listener
    TableModelListenerArray* listeners = TableModelListenerArray_Create();
    AbstractTableModel_getTableModelListeners(model, listeners);
    // The recorder was removed and the unbound wrapper added nothing, so the model's list is
    // empty.
    EXPECT_EQ(TableModelListenerArray_getLength(listeners), 0);
    TableModelListenerArray_Destroy(listeners);
    // Calling an unbound listener does nothing, and neither does firing on a model without
    // listeners.
    TableModelListener_tableChanged(unbound, cell);
    AbstractTableModel_fireTableDataChanged(model);
    EXPECT_EQ(recorded(recorder), after);

    // Through the interface wrapper, on a model bound by cast.
    TableModel* asInterface = TableModel_Create();
    BaseJavaClass_castInto(nullptr, model, asInterface);
    TableModel_addTableModelListener(asInterface, recorder);
    // Going from three rows to five inserts rows 3 and 4, reported as "1 3..4 -1". The recorder
    // was registered through the interface wrapper and hears of a change made through the class
    // wrapper, as both hold one Java model.
    DefaultTableModel_setRowCount(model, 5);
    EXPECT_EQ(recorded(recorder), after + "; 1 3..4 -1");
    TableModel_removeTableModelListener(asInterface, recorder);
    // The row count changes once more, so an event would be due; the unchanged text proves that
    // the removal worked.
    DefaultTableModel_setRowCount(model, 6);
    EXPECT_EQ(recorded(recorder), after + "; 1 3..4 -1");

    TableModel_Destroy(asInterface);
    TableModelListener_Destroy(unbound);
    TableModelListener_Destroy(recorder);
    TableModelEvent_Destroy(cell);
    Vector_Destroy(row);
    DefaultTableModel_Destroy(model);
}

TEST(TableModelListeners, TheModelHandsOutItsListenersInJavaOrder) {
    int baseline = bvx::testing::liveReferences();
    {
        DefaultTableModel* model = DefaultTableModel_Create();
        TableModelListener* first = newRecorder();
        TableModelListener* second = newRecorder();

        // The caller's array is replaced, including by an empty answer.
        TableModelListenerArray* listeners = TableModelListenerArray_Create_1(&first, 1);
        EXPECT_EQ(TableModelListenerArray_getLength(listeners), 1);
        // The model has no listener yet. The array must lose the one it was created with, or a
        // caller would take it for a listener of the model.
        AbstractTableModel_getTableModelListeners(model, listeners);
        EXPECT_EQ(TableModelListenerArray_getLength(listeners), 0);

        AbstractTableModel_addTableModelListener(model, first);
        AbstractTableModel_addTableModelListener(model, second);
        AbstractTableModel_getTableModelListeners(model, listeners);
        // Asserted, not just expected, because the element checks below make sense only with two
        // entries.
        ASSERT_EQ(TableModelListenerArray_getLength(listeners), 2);
        TableModelListener* element = TableModelListener_Create();
        // In the Java array's order, where Swing puts the latest listener first.
        TableModelListenerArray_getElementAt(listeners, 0, element);
        // Compared by object, not by reference value: the array came from Java and may hold its
        // own references to the same listeners.
        EXPECT_TRUE(bvx::testing::sameObject(element->getObject(), second->getObject()));
        TableModelListenerArray_getElementAt(listeners, 1, element);
        EXPECT_TRUE(bvx::testing::sameObject(element->getObject(), first->getObject()));
        TableModelListenerArray_getElementAt(listeners, 2, element);  // outside: unbound
        EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(element), 1);

        // A listener taken from the array is the Java listener itself.
        TableModelListenerArray_getElementAt(listeners, 1, element);
        // Row 7 does not exist in this empty model, which Java does not check when an event is
        // made. The type defaults to 0 and the column to -1.
        TableModelEvent* event = TableModelEvent_Create_2(passedAs<TableModel>(model), 7);
        TableModelListener_tableChanged(element, event);
        EXPECT_EQ(recorded(first), "0 7..7 -1");
        // The listener is called directly and not through the model, so the other recorder must
        // stay silent.
        EXPECT_EQ(recorded(second), "");

        TableModelEvent_Destroy(event);
        TableModelListener_Destroy(element);
        TableModelListenerArray_Destroy(listeners);
        TableModelListener_Destroy(first);
        TableModelListener_Destroy(second);
        DefaultTableModel_Destroy(model);
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

TEST(TableModelListeners, ArraysShareJavaListenersWithTheCallersWrappers) {
    int baseline = bvx::testing::liveReferences();
    {
        TableModelListener* made[3] = {newRecorder(), newRecorder(), newRecorder()};
        // The pointer is valid but the count is 0, so the array stays empty and has no object list
        // to give out.
        TableModelListenerArray* empty = TableModelListenerArray_Create_1(made, 0);
        EXPECT_EQ(TableModelListenerArray_getLength(empty), 0);
        EXPECT_EQ(empty->getObjects(), nullptr);
        TableModelListener* out[5] = {};
        EXPECT_EQ(TableModelListenerArray_copyObjectsInto(empty, out, 5), 0);

        TableModelListenerArray* three = TableModelListenerArray_Create_1(made, 3);
        // A descriptor has the form L...; around the class name, unlike the plain name that
        // getClassName gives.
        EXPECT_STREQ(three->getClassDescriptor(), "Ljavax/swing/event/TableModelListener;");
        // The number copied is the smaller of the limit and the length, and never below zero:
        // limits 0 and -1 copy nothing, 2 copies two, and 5 copies the three there are.
        for (auto [max, expected] : {std::pair{0, 0}, std::pair{-1, 0}, std::pair{2, 2}, std::pair{5, 3}}) {
            int n = TableModelListenerArray_copyObjectsInto(three, out, max);
            EXPECT_EQ(n, expected) << "at most " << max;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(out[i]->getObject(), made[i]->getObject());
                // copyObjectsInto makes new wrappers that the caller owns. Without this call their
                // registrations would remain and spoil the counts further down.
                TableModelListener_Destroy(out[i]);
            }
        }

        TableModelListenerArray& alias = *three;
        *three = alias;  // assigning an array to itself changes nothing
        EXPECT_EQ(three->getLength(), 3);
        // getElementAt returns a wrapper by value. The temporary is gone at the end of the
        // statement, so it does not count among the registrations checked below.
        EXPECT_EQ(three->getElementAt(2).getObject(), made[2]->getObject());
        EXPECT_EQ(three->getElementAt(3).isWrappedObjectNull(), 1);

        // Reads two entries starting at made[1], so made[0] is held only by its own wrapper and by
        // "three".
        TableModelListenerArray_setObjects(empty, made + 1, 2);
        EXPECT_EQ(TableModelListenerArray_getLength(empty), 2);
        EXPECT_EQ(bvx::testing::registrationsOf(made[1]->getObject()), 3);  // caller, three, empty

        // Destroying the arrays leaves the caller's wrappers bound.
        TableModelListenerArray_Destroy(three);
        TableModelListenerArray_Destroy(empty);
        TableModelListenerArray_Destroy(nullptr);
        for (TableModelListener* listener : made) {
            EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(listener), 0);
            // Back to one holder each: the arrays gave up their own registrations and left the
            // callers' in place.
            EXPECT_EQ(bvx::testing::registrationsOf(listener->getObject()), 1);
            TableModelListener_Destroy(listener);
        }
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

// ---- threads ----

TEST(TableModels, OperationsLeaveTheThreadAsTheirKindSays) {
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    auto keep = [&](BaseJavaClass* wrapper) { made.push_back(wrapper); };
    // These objects exist before the measured operations start, so that creating them does not
    // affect how an operation leaves its thread.
    DefaultTableModel model(1, 1);
    Vector dataVector;
    TableModelListener listener;
    // The optional lets the array be created inside its operation and destroyed only when the test
    // ends.
    std::optional<TableModelListenerArray> array;

    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Each operation comes with three expected endings. The member call and
    // AbstractTableModel_Create expect D, D, A; the other operations, which create or fill a
    // wrapper, expect A in all three columns.
    bvx::testing::expectThreadEndings({
        {"AbstractTableModel_Create", [&] { keep(AbstractTableModel_Create()); }, D, D, A},
        {"DefaultTableModel_Create", [&] { keep(DefaultTableModel_Create()); }, A, A, A},
        {"DefaultTableModel_Create_1", [&] { keep(DefaultTableModel_Create_1(1, 1)); }, A, A, A},
        {"TableModel_Create", [&] { keep(TableModel_Create()); }, A, A, A},
        {"TableModelEvent_Create_1", [&] { keep(TableModelEvent_Create_1(passedAs<TableModel>(&model))); }, A, A, A},
        {"Vector_Create", [&] { keep(Vector_Create()); }, A, A, A},
        {"LinkedList_Create", [&] { keep(LinkedList_Create()); }, A, A, A},
        {"Iterator_Create", [&] { keep(Iterator_Create()); }, A, A, A},
        {"TableModelListenerArray of one listener", [&] { array.emplace(&listener, 1); }, A, A, A},
        {"a member", [&] { model.getRowCount(); }, D, D, A},
        {"a flat function filling the caller's wrapper", [&] { DefaultTableModel_getDataVector(&model, &dataVector); }, A, A, A},
    });
    // Relies on AbstractTableModel_Create being the first row of the table above: a row placed
    // before it that also keeps a wrapper would make made[0] something else.
    EXPECT_EQ(made[0]->isWrappedObjectNull(), 1);  // the abstract model binds its class only
    EXPECT_NE(made[0]->getClass(), nullptr);
    // Deletes wrappers of different classes through their common base, which calls for a virtual
    // destructor there.
    for (BaseJavaClass* wrapper : made) delete wrapper;
}

}  // namespace
