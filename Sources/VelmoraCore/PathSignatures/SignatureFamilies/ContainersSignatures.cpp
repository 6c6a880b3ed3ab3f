// Path signatures: Container tools, virtual machines and local model stores.

#include "PathSignatures/PathSignatureTable.hpp"

namespace velmora {

using enum Regenerable;
using enum SignatureHint;

// The table is built on the first call, and every later call hands out the same vector. The
// language runs the initialiser of a function's static once even when several threads arrive
// together, and the rows are const, so readers need no lock. Nothing here touches the disk: a
// pattern is stored as written, with its ~ and * unexpanded, so a row describes a place without
// telling whether it exists on this machine.
const std::vector<PathSignature>& PathSignatureTable::containers() {
    // Rows can overlap. ~/.colima/_lima/default/diffdisk lies below the pattern of colima and also
    // fits the first one of colima.disk; the docker.raw patterns lie below those of docker.desktop
    // in the same way. Overlapping rows agree on no and keep, so the advice is equally strict
    // whichever is read; an edit to one should keep that. The hint does not follow from
    // regenerable: the no rows are all keep, but yes goes with lowRisk for vagrant.boxes and with
    // review for ollama.models. Designated initialisers must follow the order in which the struct
    // declares its fields, so a new row has to keep this order.
    static const std::vector<PathSignature> rows{
        {.id = "docker.desktop",
         .patterns = {"~/Library/Containers/com.docker.docker", "~/.docker/desktop"},
         .owner = "Docker Desktop",
         .purpose =
             "Docker Desktop's data, including the Linux VM disk with all images, containers and volumes.",
         .regenerable = no,
         .whatBreaks = "Every image, container and volume is lost. Use docker system prune or Docker "
                       "Desktop's settings to shrink it.",
         .hint = keep},
        {.id = "docker.raw",
         .patterns = {"~/Library/Containers/com.docker.docker/Data/vms/*/data/Docker.raw",
                      "~/.docker/desktop/vms/*/data/Docker.raw"},
         .owner = "Docker Desktop",
         .purpose = "The Linux VM disk image holding all images, containers and volumes. Its size on disk is "
                    "what the VM has used, not its configured maximum.",
         .regenerable = no,
         .whatBreaks = "Every image, container and volume is lost.",
         .hint = keep},
        {.id = "colima",
         .patterns = {"~/.colima"},
         .owner = "Colima",
         .purpose = "Colima VMs and their disks.",
         .regenerable = no,
         .whatBreaks = "Containers and images inside Colima are lost.",
         .hint = keep},
        {.id = "colima.disk",
         .patterns = {"~/.colima/_lima/*/diffdisk", "~/.colima/_lima/*/disk",
                      "~/.colima/_lima/_disks/*/datadisk"},
         .owner = "Colima",
         .purpose =
             "A Colima VM disk image. It is sparse: its size on disk is what the VM wrote, not its maximum.",
         .regenerable = no,
         .whatBreaks = "Every image, container and volume in that Colima profile is lost. Prune inside "
                       "Colima, then restart it or run colima ssh -- sudo fstrim -a to give space back.",
         .hint = keep},
        {.id = "orbstack.data",
         .patterns = {"~/Library/Group Containers/HUAQ24HBR6.dev.orbstack/data/data.img"},
         .owner = "OrbStack",
         .purpose = "OrbStack's disk image with its containers, images, volumes and Linux machines. It is "
                    "sparse and shrinks on its own when data inside is deleted.",
         .regenerable = no,
         .whatBreaks = "Every container, image, volume and Linux machine in OrbStack is lost. Clean up "
                       "inside OrbStack instead.",
         .hint = keep},
        {.id = "lima",
         .patterns = {"~/.lima"},
         .owner = "Lima",
         .purpose = "Lima VMs and their disks.",
         .regenerable = no,
         .whatBreaks = "The VMs and their data are lost.",
         .hint = keep},
        {.id = "parallels",
         .patterns = {"~/Parallels"},
         .owner = "Parallels Desktop",
         .purpose = "Parallels virtual machines.",
         .regenerable = no,
         .whatBreaks = "The virtual machines and everything in them are lost.",
         .hint = keep},
        {.id = "vmwareFusion",
         .patterns = {"~/Virtual Machines.localized", "~/Virtual Machines"},
         .owner = "VMware Fusion",
         .purpose = "VMware Fusion virtual machines.",
         .regenerable = no,
         .whatBreaks = "The virtual machines and everything in them are lost.",
         .hint = keep},
        {.id = "utm",
         .patterns = {"~/Library/Containers/com.utmapp.UTM"},
         .owner = "UTM",
         .purpose = "UTM virtual machines.",
         .regenerable = no,
         .whatBreaks = "The virtual machines and everything in them are lost.",
         .hint = keep},
        {.id = "vagrant.boxes",
         .patterns = {"~/.vagrant.d/boxes"},
         .owner = "Vagrant",
         .purpose = "Downloaded base boxes.",
         .regenerable = yes,
         .whatBreaks = "Boxes download again on the next vagrant up that needs them.",
         .hint = lowRisk},
        {.id = "minikube",
         .patterns = {"~/.minikube"},
         .owner = "minikube",
         .purpose = "minikube clusters and cached images.",
         .regenerable = partial,
         .whatBreaks = "Local clusters and their state are lost.",
         .hint = review},
        {.id = "ollama.models",
         .patterns = {"~/.ollama/models"},
         .owner = "Ollama",
         .purpose = "Downloaded local language models.",
         .regenerable = yes,
         .whatBreaks = "Models must be pulled again, often several GB each.",
         .hint = review},
        {.id = "lmstudio.models",
         .patterns = {"~/.lmstudio/models", "~/.cache/lm-studio/models"},
         .owner = "LM Studio",
         .purpose = "Downloaded local language models.",
         .regenerable = yes,
         .whatBreaks = "Models must be downloaded again.",
         .hint = review},
    };
    // The reference stays good until statics are destroyed at program exit, so a caller may hold
    // it, or pointers to its rows, for as long as the program runs normally. Nothing adds to the
    // vector once it is built, so rows never move. Taking the result by plain auto would copy the
    // whole vector.
    return rows;
}

}  // namespace velmora
