#pragma once

/// The constants of an earth ellipsoid, in metres and seconds unless the name says kilometres.
class GeoidModel {
public:
    virtual ~GeoidModel() = default;

    virtual double semiMajorAxis() const = 0;
    virtual double semiMajorAxisKm() const = 0;
    virtual double flattening() const = 0;
    virtual double eccentricity() const = 0;
    virtual double eccentricitySquared() const { return eccentricity() * eccentricity(); }
    /// Radians a second.
    virtual double earthRotationRate() const = 0;
    /// GM, the product with the earth's mass.
    virtual double gravitationalConstant() const = 0;
    virtual double gravitationalConstantKm() const = 0;
    virtual double speedOfLight() const = 0;
    virtual double speedOfLightKm() const = 0;
};
