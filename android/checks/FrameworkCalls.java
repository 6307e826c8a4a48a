// Checks a dex file against an android.jar as a phone of that API level would take it: every
// framework class, method and field it uses exists there with that exact signature (a method
// or field is looked up in the named class, then its superclasses, then its interfaces;
// classes the dex defines itself are followed to their superclasses there), every method meant
// to override one of the framework's has its signature, and every call passes registers of the
// types it declares.
//   java -cp dexlib2.jar:guava.jar FrameworkCalls.java classes.dex android.jar
// prints each problem and exits 1, or prints how much was checked and exits 0.
import java.io.DataInputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.jf.dexlib2.DexFileFactory;
import org.jf.dexlib2.Opcodes;
import org.jf.dexlib2.analysis.AnalyzedInstruction;
import org.jf.dexlib2.analysis.ClassPath;
import org.jf.dexlib2.analysis.ClassProvider;
import org.jf.dexlib2.analysis.DexClassProvider;
import org.jf.dexlib2.analysis.MethodAnalyzer;
import org.jf.dexlib2.analysis.RegisterType;
import org.jf.dexlib2.dexbacked.DexBackedDexFile;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.iface.Method;
import org.jf.dexlib2.iface.MethodImplementation;
import org.jf.dexlib2.iface.instruction.FiveRegisterInstruction;
import org.jf.dexlib2.iface.instruction.Instruction;
import org.jf.dexlib2.iface.instruction.OneRegisterInstruction;
import org.jf.dexlib2.iface.instruction.RegisterRangeInstruction;
import org.jf.dexlib2.iface.instruction.TwoRegisterInstruction;
import org.jf.dexlib2.iface.instruction.ReferenceInstruction;
import org.jf.dexlib2.iface.reference.FieldReference;
import org.jf.dexlib2.iface.reference.MethodReference;
import org.jf.dexlib2.iface.reference.Reference;
import org.jf.dexlib2.iface.reference.TypeReference;
import org.jf.dexlib2.immutable.ImmutableClassDef;

public class FrameworkCalls {
    // A class as the check needs it: its access flags, superclass, interfaces and members
    // ("name(desc)ret" for methods, "name:desc" for fields), by the names of its class file
    // ("android/app/Activity").
    record Type(int access, String superName, List<String> interfaces, Set<String> members) {}

    private final ZipFile jar;
    private final Map<String, Type> types = new HashMap<>();

    FrameworkCalls(ZipFile jar) {
        this.jar = jar;
    }

    // The class named `name`, from the dex's own classes (already in `types`) or the jar; null
    // when neither has it.
    Type type(String name) throws IOException {
        if (types.containsKey(name))
            return types.get(name);
        ZipEntry entry = jar.getEntry(name + ".class");
        Type type = entry == null ? null : readClass(jar.getInputStream(entry));
        types.put(name, type);
        return type;
    }

    // Whether `member` is declared by `name` or inherited from a superclass or an interface.
    boolean resolves(String name, String member) throws IOException {
        for (String at = name; at != null; ) {
            Type type = type(at);
            if (type == null)
                return false;
            if (type.members().contains(member))
                return true;
            for (String iface : type.interfaces()) {
                if (resolves(iface, member))
                    return true;
            }
            at = type.superName();
        }
        return false;
    }

    // The registers each call passes, as the framework's classes and the dex's own type them:
    // smali takes any register for any argument, and only a phone's verifier would refuse a
    // string passed for a WebView, a number for an object or an object for a number. Every
    // argument of every call, every object and value a field is read from or stored in, and
    // every object a method returns, is checked against the declared type, with the types inferred by smali's own analysis. Adds each mismatch to
    // `problems` and returns how many were checked.
    int registerTypes(DexBackedDexFile dex, List<String> problems) throws IOException {
        ClassProvider framework = descriptor -> {
            try {
                Type type = type(className(descriptor));
                if (type == null)
                    return null;
                return new ImmutableClassDef(descriptor, type.access(),
                                             type.superName() == null ? null : "L" + type.superName() + ";",
                                             type.interfaces().stream().map(i -> "L" + i + ";").toList(), null,
                                             List.of(), List.of(), List.of());
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        };
        ClassPath classPath = new ClassPath(List.of(new DexClassProvider(dex), framework), false, ClassPath.NOT_ART);
        int checked = 0;
        for (ClassDef def : dex.getClasses()) {
            for (Method method : def.getMethods()) {
                if (method.getImplementation() == null)
                    continue;
                String where = className(def.getType()) + "." + method.getName();
                MethodAnalyzer analyzer = new MethodAnalyzer(classPath, method, null, false);
                if (analyzer.getAnalysisException() != null) {
                    problems.add("cannot analyse " + where + ": " + analyzer.getAnalysisException().getMessage());
                    continue;
                }
                for (AnalyzedInstruction at : analyzer.getAnalyzedInstructions()) {
                    Instruction instruction = at.getInstruction();
                    String opcode = instruction.getOpcode().name;
                    List<String> wanted = new ArrayList<>();
                    List<Integer> registers = new ArrayList<>();
                    if (opcode.startsWith("invoke-") && instruction instanceof ReferenceInstruction ref
                        && ref.getReference() instanceof MethodReference m) {
                        if (!opcode.startsWith("invoke-static"))
                            wanted.add(m.getDefiningClass());
                        m.getParameterTypes().forEach(p -> wanted.add(p.toString()));
                        if (instruction instanceof FiveRegisterInstruction five) {
                            int[] all = {five.getRegisterC(), five.getRegisterD(), five.getRegisterE(),
                                         five.getRegisterF(), five.getRegisterG()};
                            for (int i = 0; i < five.getRegisterCount(); ++i)
                                registers.add(all[i]);
                        } else if (instruction instanceof RegisterRangeInstruction range) {
                            for (int i = 0; i < range.getRegisterCount(); ++i)
                                registers.add(range.getStartRegister() + i);
                        }
                    } else if ((opcode.startsWith("iget") || opcode.startsWith("iput"))
                               && instruction instanceof TwoRegisterInstruction two
                               && two instanceof ReferenceInstruction ref && ref.getReference() instanceof FieldReference f) {
                        // The object, then for a store the value stored.
                        wanted.add(f.getDefiningClass());
                        registers.add(two.getRegisterB());
                        if (opcode.startsWith("iput")) {
                            wanted.add(f.getType());
                            registers.add(two.getRegisterA());
                        }
                    } else if (opcode.startsWith("sput") && instruction instanceof OneRegisterInstruction one
                               && one instanceof ReferenceInstruction ref && ref.getReference() instanceof FieldReference f) {
                        wanted.add(f.getType());
                        registers.add(one.getRegisterA());
                    } else if (opcode.equals("return-object") && instruction instanceof OneRegisterInstruction one) {
                        wanted.add(method.getReturnType());
                        registers.add(one.getRegisterA());
                    }
                    // A wide value takes two registers in a call's list, one anywhere else.
                    boolean call = opcode.startsWith("invoke-");
                    int index = 0;
                    for (String type : wanted) {
                        if (index >= registers.size()) {
                            problems.add("wrong registers: " + where + ": " + opcode + " passes too few");
                            break;
                        }
                        RegisterType given = at.getPreInstructionRegisterType(registers.get(index));
                        // The object an <init> is called on is the one just made (or `this`).
                        boolean init = index == 0 && opcode.startsWith("invoke-direct") && at.isInvokeInit();
                        ++checked;
                        if (!fits(classPath, type, given, init))
                            problems.add("wrong registers: " + where + ": " + opcode + " passes " + given + " as " + type);
                        index += call && (type.equals("J") || type.equals("D")) ? 2 : 1;
                    }
                }
            }
        }
        return checked;
    }

    // Whether a register of type `given` may stand where `type` (a descriptor) is declared.
    static boolean fits(ClassPath classPath, String type, RegisterType given, boolean init) {
        byte c = given.category;
        switch (type.charAt(0)) {
            case 'L', '[' -> {
                if (c == RegisterType.NULL)
                    return true;
                if (c == RegisterType.UNINIT_REF || c == RegisterType.UNINIT_THIS)
                    return init;
                if (c != RegisterType.REFERENCE)
                    return false;
                // The verifier takes any object for an interface, and checks classes by their
                // superclasses.
                String name = given.type.getType();
                if (name.equals(type) || type.equals("Ljava/lang/Object;"))
                    return true;
                if (type.startsWith("[") || name.startsWith("["))
                    return false;
                if (classPath.getClass(type).isInterface())
                    return true;
                for (String at = classPath.getClass(name).getSuperclass(); at != null;
                     at = classPath.getClass(at).getSuperclass()) {
                    if (at.equals(type))
                        return true;
                }
                return false;
            }
            case 'J' -> {
                return c == RegisterType.LONG_LO;
            }
            case 'D' -> {
                return c == RegisterType.DOUBLE_LO || c == RegisterType.LONG_LO;
            }
            case 'Z' -> {
                return c == RegisterType.NULL || c == RegisterType.ONE || c == RegisterType.BOOLEAN;
            }
            default -> {
                // int, short, char, byte and float: a constant or a value of a narrower kind.
                return c == RegisterType.NULL || c == RegisterType.ONE || c == RegisterType.BOOLEAN
                    || c == RegisterType.BYTE || c == RegisterType.POS_BYTE || c == RegisterType.SHORT
                    || c == RegisterType.POS_SHORT || c == RegisterType.CHAR || c == RegisterType.INTEGER
                    || (type.equals("F") && c == RegisterType.FLOAT);
            }
        }
    }

    // Whether `name` or a class above it declares a method called `method`.
    boolean hasName(String name, String method) throws IOException {
        for (String at = name; at != null; ) {
            Type type = type(at);
            if (type == null)
                return false;
            for (String member : type.members()) {
                if (member.startsWith(method + "("))
                    return true;
            }
            for (String iface : type.interfaces()) {
                if (hasName(iface, method))
                    return true;
            }
            at = type.superName();
        }
        return false;
    }

    // The parts of a class file the check needs: the constant pool (for the names), the
    // superclass, the interfaces, and the name and descriptor of each field and method.
    static Type readClass(InputStream stream) throws IOException {
        try (DataInputStream in = new DataInputStream(stream)) {
            if (in.readInt() != 0xCAFEBABE)
                throw new IOException("not a class file");
            in.readUnsignedShort();
            in.readUnsignedShort();
            int count = in.readUnsignedShort();
            String[] utf8 = new String[count];
            int[] classNames = new int[count];
            for (int i = 1; i < count; ++i) {
                int tag = in.readUnsignedByte();
                switch (tag) {
                    case 1 -> utf8[i] = in.readUTF();
                    case 7 -> classNames[i] = in.readUnsignedShort();
                    case 8, 16, 19, 20 -> in.readUnsignedShort();
                    case 15 -> in.skipBytes(3);
                    case 3, 4, 9, 10, 11, 12, 17, 18 -> in.skipBytes(4);
                    case 5, 6 -> {
                        in.skipBytes(8);
                        ++i;  // a long or a double takes two entries
                    }
                    default -> throw new IOException("unknown constant pool tag " + tag);
                }
            }
            int access = in.readUnsignedShort();
            in.readUnsignedShort();  // this class
            int superIndex = in.readUnsignedShort();
            String superName = superIndex == 0 ? null : utf8[classNames[superIndex]];
            List<String> interfaces = new ArrayList<>();
            for (int n = in.readUnsignedShort(); n > 0; --n)
                interfaces.add(utf8[classNames[in.readUnsignedShort()]]);
            Set<String> members = new TreeSet<>();
            for (int kind = 0; kind < 2; ++kind) {
                for (int n = in.readUnsignedShort(); n > 0; --n) {
                    in.readUnsignedShort();
                    String name = utf8[in.readUnsignedShort()];
                    String descriptor = utf8[in.readUnsignedShort()];
                    members.add(kind == 0 ? name + ":" + descriptor : name + descriptor);
                    for (int a = in.readUnsignedShort(); a > 0; --a) {
                        in.readUnsignedShort();
                        in.skipBytes(in.readInt());
                    }
                }
            }
            return new Type(access, superName, interfaces, members);
        }
    }

    // "Landroid/app/Activity;" as a class file's name; null for a primitive. An array is
    // checked by the type of its elements.
    static String className(String descriptor) {
        String element = descriptor.replaceFirst("^\\[+", "");
        return element.startsWith("L") ? element.substring(1, element.length() - 1) : null;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: FrameworkCalls classes.dex android.jar");
            System.exit(2);
        }
        var dex = DexFileFactory.loadDexFile(new File(args[0]), Opcodes.getDefault());
        try (ZipFile jar = new ZipFile(args[1])) {
            FrameworkCalls check = new FrameworkCalls(jar);
            // The dex's own classes, with their members, stand before the jar's.
            Set<String> own = new TreeSet<>();
            for (ClassDef def : dex.getClasses()) {
                Set<String> members = new TreeSet<>();
                def.getFields().forEach(f -> members.add(f.getName() + ":" + f.getType()));
                for (Method m : def.getMethods())
                    members.add(m.getName() + "(" + String.join("", m.getParameterTypes()) + ")" + m.getReturnType());
                String name = className(def.getType());
                own.add(name);
                check.types.put(name, new Type(def.getAccessFlags(), className(def.getSuperclass()),
                                               def.getInterfaces().stream().map(FrameworkCalls::className).toList(),
                                               members));
            }
            // Every class, method and field named by an instruction, by the class it names, and
            // the superclasses and interfaces of the dex's classes.
            // A primitive type adds null, taken out below.
            Set<String> classes = new HashSet<>();
            Set<String> wanted = new TreeSet<>();
            for (ClassDef def : dex.getClasses()) {
                classes.add(className(def.getSuperclass()));
                def.getInterfaces().forEach(i -> classes.add(className(i)));
                for (Method method : def.getMethods()) {
                    // An annotation the framework reads (the bridge's @JavascriptInterface).
                    method.getAnnotations().forEach(a -> classes.add(className(a.getType())));
                    MethodImplementation code = method.getImplementation();
                    if (code == null)
                        continue;
                    for (Instruction instruction : code.getInstructions()) {
                        if (!(instruction instanceof ReferenceInstruction ref))
                            continue;
                        Reference target = ref.getReference();
                        if (target instanceof MethodReference m) {
                            String at = className(m.getDefiningClass());
                            wanted.add(at + " " + m.getName() + "(" + String.join("", m.getParameterTypes()) + ")"
                                       + m.getReturnType());
                            m.getParameterTypes().forEach(p -> classes.add(className(p.toString())));
                            classes.add(className(m.getReturnType()));
                        } else if (target instanceof FieldReference f) {
                            wanted.add(className(f.getDefiningClass()) + " " + f.getName() + ":" + f.getType());
                            classes.add(className(f.getType()));
                        } else if (target instanceof TypeReference t) {
                            classes.add(className(t.getType()));
                        }
                    }
                }
            }
            classes.remove(null);
            List<String> missing = new ArrayList<>();
            int checked = 0;
            for (String name : new TreeSet<>(classes)) {
                if (own.contains(name))
                    continue;
                ++checked;
                if (check.type(name) == null)
                    missing.add("not in " + args[1] + ": class " + name);
            }
            for (String entry : wanted) {
                int space = entry.indexOf(' ');
                String at = entry.substring(0, space);
                String member = entry.substring(space + 1);
                if (own.contains(at) && check.types.get(at).members().contains(member))
                    continue;
                ++checked;
                if (!check.resolves(at, member))
                    missing.add("not in " + args[1] + ": " + at + "." + member);
            }
            // A method the framework is to call (one whose name its superclasses or interfaces
            // have) must have one of their signatures exactly, or it is never called.
            for (ClassDef def : dex.getClasses()) {
                for (Method m : def.getMethods()) {
                    if (m.getName().startsWith("<") || (m.getAccessFlags() & 0x2) != 0)
                        continue;
                    String member = m.getName() + "(" + String.join("", m.getParameterTypes()) + ")" + m.getReturnType();
                    Type type = check.types.get(className(def.getType()));
                    List<String> above = new ArrayList<>(type.interfaces());
                    if (type.superName() != null)
                        above.add(type.superName());
                    boolean named = false;
                    boolean matches = false;
                    for (String at : above) {
                        named |= check.hasName(at, m.getName());
                        matches |= check.resolves(at, member);
                    }
                    ++checked;
                    if (named && !matches)
                        missing.add(className(def.getType()) + "." + member + " overrides nothing in " + args[1]);
                }
            }
            checked += check.registerTypes(dex, missing);
            for (String m : missing)
                System.err.println("framework check: " + m);
            if (!missing.isEmpty())
                System.exit(1);
            System.out.println("framework check: " + checked + " framework classes, methods, fields and "
                               + "arguments of " + args[0] + " agree with " + args[1]);
        }
    }
}
